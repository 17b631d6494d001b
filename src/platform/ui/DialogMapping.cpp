/*
 * Translates the dialog layer's enums, button bit sets and filter strings into Qt's types and
 * back, and converts file paths between raw bytes and QString. The kButtons table drives both the
 * button set and the choice of default button. EffectiveButtons normalises every bit set first, so
 * an empty or unknown set becomes OK alone. Filter text of the form "description|patterns|..." is
 * split into pairs and rebuilt in Qt's "Name (patterns);;..." form.
 */
#include "platform/ui/DialogMapping.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <utility>

#include "platform/ui/Latin1.h"

namespace platform {
namespace {

// Button flags with their Qt buttons, in the order that decides which one is
// the default when the caller names none.
constexpr std::array<std::pair<unsigned, QMessageBox::StandardButton>, 7> kButtons{{
    {kButtonOk, QMessageBox::Ok},
    {kButtonYes, QMessageBox::Yes},
    {kButtonNo, QMessageBox::No},
    {kButtonAbort, QMessageBox::Abort},
    {kButtonRetry, QMessageBox::Retry},
    {kButtonIgnore, QMessageBox::Ignore},
    {kButtonCancel, QMessageBox::Cancel},
}};

// DialogResult::None has no button flag and gives 0.
unsigned FlagOf(DialogResult result) {
  switch (result) {
    case DialogResult::Ok:
      return kButtonOk;
    case DialogResult::Cancel:
      return kButtonCancel;
    case DialogResult::Yes:
      return kButtonYes;
    case DialogResult::No:
      return kButtonNo;
    case DialogResult::Abort:
      return kButtonAbort;
    case DialogResult::Retry:
      return kButtonRetry;
    case DialogResult::Ignore:
      return kButtonIgnore;
    case DialogResult::None:
      break;
  }
  return 0;
}

unsigned EffectiveButtons(unsigned buttons) {
  unsigned known = 0;
  // Bits outside the table are dropped. A set holding only such bits becomes empty and so falls
  // back to kButtonOk.
  for (const auto& [flag, qt] : kButtons) known |= flag;
  buttons &= known;
  return buttons ? buttons : kButtonOk;
}

QString QtPatterns(const QString& patterns) {
  QStringList out;
  // Patterns separated by ';' become one space-separated Qt list. For example, " *.a ; *.b" gives
  // "*.a *.b", "*.*" becomes "*", and no patterns at all gives "*".
  for (const QString& part : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString p = part.trimmed();
    if (p.isEmpty()) continue;
    out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
  }
  return out.isEmpty() ? QStringLiteral("*") : out.join(u' ');
}

// The description without a trailing "(...)" pattern list of its own.
QString FilterName(const QString& description) {
  QString name = description.trimmed();
  if (name.endsWith(u')')) {
    const qsizetype open = name.lastIndexOf(u'(');
    // The open > 0 test keeps a description that is only a bracket, such as "(*.a)", unchanged, so
    // it never shrinks to an empty name.
    if (open > 0) name = name.left(open).trimmed();
  }
  return name;
}

}  // namespace

QMessageBox::Icon ToQtIcon(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Information:
      return QMessageBox::Information;
    case DialogIcon::Warning:
      return QMessageBox::Warning;
    case DialogIcon::Error:
      return QMessageBox::Critical;
    case DialogIcon::Question:
      return QMessageBox::Question;
    case DialogIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(unsigned buttons) {
  buttons = EffectiveButtons(buttons);
  QMessageBox::StandardButtons result;
  for (const auto& [flag, qt] : kButtons) {
    if (buttons & flag) result |= qt;
  }
  return result;
}

QMessageBox::StandardButton ToQtDefaultButton(unsigned buttons, DialogResult defaultButton) {
  buttons = EffectiveButtons(buttons);
  const unsigned wanted = FlagOf(defaultButton);
  // Example: buttons Yes|No with default Cancel find no match here, so the second loop picks Yes,
  // the first of the set in table order.
  for (const auto& [flag, qt] : kButtons) {
    if (flag == wanted && (buttons & flag)) return qt;
  }
  for (const auto& [flag, qt] : kButtons) {
    if (buttons & flag) return qt;
  }
  return QMessageBox::Ok;
}

DialogResult FromQtButton(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return DialogResult::Ok;
    case QMessageBox::Cancel:
      return DialogResult::Cancel;
    case QMessageBox::Yes:
      return DialogResult::Yes;
    case QMessageBox::No:
      return DialogResult::No;
    case QMessageBox::Abort:
      return DialogResult::Abort;
    case QMessageBox::Retry:
      return DialogResult::Retry;
    case QMessageBox::Ignore:
      return DialogResult::Ignore;
    // Any other Qt button, including NoButton, maps to DialogResult::None.
    default:
      break;
  }
  return DialogResult::None;
}

QString ToQtFileFilter(const std::string& filter) {
  const QStringList parts = FromLatin1(filter).split(u'|');
  QStringList filters;
  // Parts are read in pairs. "Name (*.a)|*.a|All (*.*)|*.*" yields (Name (*.a), *.a) and (All
  // (*.*), *.*), which give "Name (*.a);;All (*)". An odd last description gets empty patterns and
  // therefore "*".
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
    // Empty pairs, such as those from an empty filter string or from "||", are skipped; if nothing
    // is left, the result is an empty string.
    if (description.isEmpty() && patterns.trimmed().isEmpty()) continue;
    const QString qtPatterns = QtPatterns(patterns);
    QString name = FilterName(description);
    // A pair with no description is named after its patterns, so "|*.txt" gives "*.txt (*.txt)".
    if (name.isEmpty()) name = qtPatterns;
    filters << name + QStringLiteral(" (") + qtPatterns + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

std::string WithDefaultExtension(const std::string& path, const std::string& ext) {
  // Examples with ext "txt": "/a/b" gives "/a/b.txt", "/a/b.dat" stays as it is, "/a/" stays
  // because its file name is empty, and ".hidden" gives ".hidden.txt".
  if (ext.empty() || path.empty()) return path;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  // A leading dot marks a hidden file, not an extension.
  if (name.find('.', 1) != std::string::npos) return path;
  // A leading dot on ext is dropped, so ".txt" and "txt" both add ".txt".
  return path + "." + (ext.front() == '.' ? ext.substr(1) : ext);
}

// QFile::decodeName and encodeName use the local 8-bit file name encoding, not Latin-1.
QString PathFromBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathToBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace platform
