// The user-interface window's menu tree, options, hook, custom logo, lone
// worker and help box.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "TempDir.h"
#include "UserInterfaceWindowFixture.h"
#include "formats/LogoBitmap.h"
#include "image/Crc32.h"
#include "image/ImageFields.h"
#include "qt/LayoutCheck.h"

namespace user_interface_window_test {
namespace {

using image::ImageField;
using platform::DialogResult;

// Searches every depth for an exact text match and returns the first hit, or null when none
// matches.
QTreeWidgetItem* Node(const QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// Text currently in the help memo, which the hover and enter tests read back.
QString Memo(const QWidget& window) { return window.findChild<QPlainTextEdit*>("mmoHelp")->toPlainText(); }

TEST_F(UserInterfaceWindowTest, TheMenuTreeChecksEachNodeAloneAndOkEnablesTheParents) {
  auto window = Opened();
  auto* tree = Control<QTreeWidget>(*window, "cxTLMenu");
  int nodes = 0;
  // The iterator visits nodes at every depth: 38 in all, 9 of them at top level.
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ++nodes;
  EXPECT_EQ(nodes, 38);
  EXPECT_EQ(tree->topLevelItemCount(), 9);
  QTreeWidgetItem* beep = Node(tree, "Beep Level");
  ASSERT_NE(beep, nullptr);
  // Without auto-tristate, checking a child leaves its parent and siblings as they were, as the
  // next two checks confirm.
  EXPECT_FALSE(beep->flags() & Qt::ItemIsAutoTristate);

  beep->setCheckState(0, Qt::Checked);
  EXPECT_EQ(Node(tree, "Alert Level")->checkState(0), Qt::Unchecked) << "no check reaches another node";
  EXPECT_EQ(Node(tree, "Settings")->checkState(0), Qt::Unchecked);
  // On OK the checked node's ancestors are enabled as well. Three bits are expected set, one for
  // each node on the chain Beep Level, Alert Level, Settings. The sibling Key Tones and the
  // unrelated Channels stay clear.
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  const image::MenuEnableBitmap stored = image::MenuEnableBitmap::Read(builder.Image(), kWorking);
  for (int bit : {56, 40, 12}) EXPECT_TRUE(stored.Flag(bit)) << bit;
  EXPECT_FALSE(stored.Flag(57)) << "Key Tones";
  EXPECT_FALSE(stored.Flag(0)) << "Channels";

  // Collapsing first means the expand button's effect is what the next check sees.
  tree->collapseAll();
  Control<QPushButton>(*window, "btnMenuExpand")->click();
  EXPECT_TRUE(Node(tree, "Alert Level")->isExpanded());
  Control<QPushButton>(*window, "btnMenuCollapse")->click();
  EXPECT_FALSE(Node(tree, "Settings")->isExpanded());
}

TEST_F(UserInterfaceWindowTest, ANodesHintIsItsTextAndHelpAndGoesToTheMemo) {
  auto window = Opened();
  auto* tree = Control<QTreeWidget>(*window, "cxTLMenu");
  const QString rssi =
      "RSSI: This Received Signal Strength Indication option displays the received signal strength of the current "
      "channel, expressed in dBm.";
  QTreeWidgetItem* node = Node(tree, "RSSI");
  EXPECT_EQ(node->toolTip(0), rssi);
  // Emitting itemEntered directly hands the node to the memo without moving the mouse. The memo
  // must show the same text as the tooltip.
  emit tree->itemEntered(node, 0);
  EXPECT_EQ(Memo(*window), rssi);
  emit tree->itemEntered(Node(tree, "Lone Worker"), 0);
  EXPECT_EQ(Memo(*window), "Lone Worker: This provides access to a menu to turn the Lone Worker feature on/off.");
}

TEST_F(UserInterfaceWindowTest, TheHiddenCheckButtonDumpsTheTree) {
  auto window = Opened();
  Node(Control<QTreeWidget>(*window, "cxTLMenu"), "RSSI")->setCheckState(0, Qt::Checked);
  // The dump lists each node with its index, text, a pair of flags in braces and, above the leaves
  // of Settings, its child count "x = n". Lines are joined by "\n\r". After RSSI is checked, only
  // RSSI and its parent Diagnostics show flags other than {nN}.
  dialogs.ExpectMessage(
      "cxTLMenu: x = 9"
      "\n\r  [0] Channels {nN} x = 0\n\r  [1] Zones {nN} x = 0\n\r  [2] Recent Calls {nN} x = 0"
      "\n\r  [3] Recent Messages {nN} x = 0\n\r  [4] Selcall {nN} x = 0\n\r  [5] Send DTMF {nN} x = 0"
      "\n\r  [6] Services {nN} x = 9"
      "\n\r    [0] Send Msg {nN} x = 0\n\r    [1] Send Alert {nN} x = 0\n\r    [2] Send Status {nN} x = 0"
      "\n\r    [3] Set Status {nN} x = 0\n\r    [4] Status Req {nN} x = 0\n\r    [5] Check Req {nN} x = 0"
      "\n\r    [6] Monitor Req {nN} x = 0\n\r    [7] Inhibit Req {nN} x = 0\n\r    [8] Uninhibit Req {nN} x = 0"
      "\n\r  [7] Settings {nN} x = 8"
      "\n\r    [0] Alert Level {nN} x = 2\n\r      [0] Beep Level {nN}\n\r      [1] Key Tones {nN}"
      "\n\r    [1] Channel Info {nN} x = 0\n\r    [2] Display {nN} x = 0"
      "\n\r    [3] Functions {nN} x = 3\n\r      [0] Lock Radio {nN}\n\r      [1] Squelch Level {nN}"
      "\n\r      [2] Tx Power {nN}"
      "\n\r    [4] Radio Info {nN} x = 5\n\r      [0] Change PIN {nN}\n\r      [1] F/W Version {nN}"
      "\n\r      [2] MAC Address {nN}\n\r      [3] MDC/Selcall ID {nN}\n\r      [4] Serial No. {nN}"
      "\n\r    [5] Speaker {nN} x = 0\n\r    [6] Aux. Device {nN} x = 0\n\r    [7] Lone Worker {nN} x = 0"
      "\n\r  [8] Diagnostics {nY} x = 2\n\r    [0] Frequency {nN} x = 0\n\r    [1] RSSI {yY} x = 0");
  // Clicking the hidden button brings up the dump, which the scripted message above must match
  // exactly.
  Control<QPushButton>(*window, "btnCheck")->click();
}

// Each number edit has its arrows against it and its unit after them, on
// whichever page it is.
TEST_F(UserInterfaceWindowTest, EachNumberEditHasItsArrowsAgainstItAndItsUnitAfter) {
  // The page is an index into pcUserInterface. The other three fields are the object names of the
  // edit, its arrows and its unit label.
  struct Case {
    int page;
    const char *edit, *upDown, *unit;
  };
  auto window = Opened();
  auto* pages = Control<QTabWidget>(*window, "pcUserInterface");
  for (const Case& c : {Case{0, "edtMenuInactTimeout", "udMenuInactTimeout", "lblMenuInactSec"},
                        Case{2, "edtLoneWrkrPmt", "udLoneWrkrPmt", "lblLoneWrkrPmtMin"},
                        Case{2, "edtLoneWrkrActTmt", "udLoneWrkrActTmt", "lblLoneWrkrActTmtSec"}}) {
    SCOPED_TRACE(c.edit);
    pages->setCurrentIndex(c.page);
    // Shows the window and lets it settle on the chosen page, so the geometry read below comes
    // from a real layout.
    testing_support::ShowAndSettle(*window);
    const QWidget* edit = Control(*window, c.edit);
    const QWidget* upDown = Control(*window, c.upDown);
    const QWidget* unit = Control(*window, c.unit);
    // Each widget's origin is mapped into window coordinates, so widgets with different parents
    // can be compared.
    const QRect field(edit->mapTo(window.get(), QPoint(0, 0)), edit->size());
    const QRect arrows(upDown->mapTo(window.get(), QPoint(0, 0)), upDown->size());
    const QRect after(unit->mapTo(window.get(), QPoint(0, 0)), unit->size());
    // QRect::right() is left + width - 1, so an arrows left edge of right() + 1 means the arrows
    // touch the field with no gap and no overlap.
    EXPECT_EQ(arrows.left(), field.right() + 1) << "the arrows stand apart from their field";
    EXPECT_GT(after.left(), arrows.right());
    // The unit label must start after the arrows and no more than 12 pixels past their right edge.
    EXPECT_LE(after.left(), arrows.right() + 12) << "the unit stands apart from its value";
  }
  EXPECT_TRUE(testing_support::NoLayoutFaults(*window));
  window->close();
}

TEST_F(UserInterfaceWindowTest, OutOfRangeEntriesBecomeTheirDefaultsWhenTheUserLeavesTheEdit) {
  auto window = Opened();
  // Sets the text, then emits editingFinished as leaving the edit would, and returns the text the
  // window leaves in place.
  auto leave = [&window](const char* name, const QString& typed) {
    auto* edit = Control<QLineEdit>(*window, name);
    edit->setText(typed);
    emit edit->editingFinished();
    return edit->text();
  };
  // For the menu timeout, anything over 250 or not a whole number reverts to the default 30. "0"
  // is kept and moves the spin box to 0.
  for (const QString typed : {"251", "abc", "2.5", "%", ""})
    EXPECT_EQ(leave("edtMenuInactTimeout", typed), "30") << typed.toStdString();
  EXPECT_EQ(leave("edtMenuInactTimeout", "0"), "0");
  EXPECT_EQ(Control<QSpinBox>(*window, "udMenuInactTimeout")->value(), 0);
  EXPECT_EQ(leave("edtMenuInactTimeout", "2"), "2") << "taken as typed; OK makes it 3";
  for (const char* edit : {"edtLoneWrkrPmt", "edtLoneWrkrActTmt"}) {
    // The lone worker edits revert to 10 for 0, 181, empty or a lone minus, and keep 180, so 180
    // is their upper bound.
    for (const QString typed : {"0", "181", "", "-"})
      EXPECT_EQ(leave(edit, typed), "10") << edit << typed.toStdString();
    EXPECT_EQ(leave(edit, "180"), "180") << edit;
  }
  EXPECT_EQ(Control<QSpinBox>(*window, "udLoneWrkrPmt")->value(), 180);

  // Typing keeps digits, '.', '%' and the apostrophe only.
  auto* edit = Control<QLineEdit>(*window, "edtMenuInactTimeout");
  edit->clear();
  // keyClicks goes through the edit's input filter: 'a' is dropped and '%' kept, leaving "1%".
  // That is no number, so leaving the edit turns it into 30.
  QTest::keyClicks(edit, "1a%");
  EXPECT_EQ(edit->text(), "1%");
  emit edit->editingFinished();
  EXPECT_EQ(edit->text(), "30");

  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  // OK stores the final texts: 30 from the last menu timeout entry and 180 for each lone worker
  // edit.
  EXPECT_EQ(builder.Image().ReadByte(77, kWorking), 30) << "the edit's last text was no number";
  EXPECT_EQ(builder.Image().ReadByte(717, kWorking), 180);
  EXPECT_EQ(builder.Image().ReadByte(718, kWorking), 180);
}

TEST_F(UserInterfaceWindowTest, TheOptionsShowAndStoreTheirBits) {
  // Function hold is stored as 0 and key hold as 255. The window is expected to show the first as
  // 1 sec and the second as "(Default)".
  builder.Field(ImageField::EmergencyFunctionHold, 0).Field(ImageField::EmergencyKeyHold, 255);
  auto window = Opened();
  EXPECT_EQ(Control<QScrollBar>(*window, "udEmergFuncHold")->value(), 1) << "the scroll bar starts at 1";
  EXPECT_EQ(Control<QLabel>(*window, "lblEmergFuncHoldSec")->text(), "1 sec");
  EXPECT_EQ(Control<QLabel>(*window, "lblEmergKeyHoldSec")->text(), "(Default)");
  Control<QScrollBar>(*window, "udEmergKeyHold")->setValue(4);
  EXPECT_EQ(Control<QLabel>(*window, "lblEmergKeyHoldSec")->text(), "4 sec");
  Control<QCheckBox>(*window, "chkLargerFont")->setChecked(true);
  Control<QComboBox>(*window, "cmbChannelOrder")->setCurrentIndex(1);
  Control<QComboBox>(*window, "cbLoneWrkrRstKey")->setCurrentIndex(1);
  Control<QCheckBox>(*window, "chkLoneWrkr")->setChecked(false);
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  image::EEPROM& image = builder.Image();
  EXPECT_EQ(image.ReadByte(51, kWorking), 1);
  // Bytes 51 and 52 receive the two scroll bar values: 1, as it started, and 4, as set.
  EXPECT_EQ(image.ReadByte(52, kWorking), 4);
  EXPECT_EQ(image.ReadByte(39, kWorking) & 0x80, 0) << "larger fonts on clears bit 7";
  EXPECT_EQ(image.ReadByte(40, kWorking) & 0x20, 0) << "up key selects the next channel";
  EXPECT_EQ(image.ReadByte(716, kWorking) & 0x03, 0x03);
}

TEST_F(UserInterfaceWindowTest, DtmfOnNextPttNeedsAContactAndThenClosesAniOnNextPtt) {
  {
    // With no contacts, checking DTMF on next PTT brings up the message and unchecks the box, so
    // ANI on next PTT stays enabled.
    auto window = Opened();
    dialogs.ExpectMessage("You must add a DTMF contact to use before checking this option.");
    auto* dtmf = Control<QCheckBox>(*window, "chkOffHookDTMFNextPTT");
    dtmf->setChecked(true);
    EXPECT_FALSE(dtmf->isChecked());
    EXPECT_TRUE(Control(*window, "chkOffHookANINextPTT")->isEnabled());
  }
  AddContacts();
  auto window = Opened();
  auto* ani = Control<QCheckBox>(*window, "chkOffHookANINextPTT");
  ani->setChecked(true);
  // With a DTMF contact present, checking DTMF clears and disables ANI and enables the contact
  // combo, which shows "123 : Home", the only DTMF contact AddContacts adds.
  Control<QCheckBox>(*window, "chkOffHookDTMFNextPTT")->setChecked(true);
  EXPECT_FALSE(ani->isChecked());
  EXPECT_FALSE(ani->isEnabled());
  EXPECT_TRUE(Control(*window, "cbOffHookDTMFNextPTT")->isEnabled());
  EXPECT_EQ(Combo(*window, "cbOffHookDTMFNextPTT")->currentText(), "123 : Home");

  // Scan and quiet mode exclude each other.
  Control<QCheckBox>(*window, "chkOnHookStartScan")->setChecked(true);
  EXPECT_FALSE(Control(*window, "chkOnHookEnterQuiet")->isEnabled());
  Control<QCheckBox>(*window, "chkOnHookStartScan")->setChecked(false);
  EXPECT_TRUE(Control(*window, "chkOnHookEnterQuiet")->isEnabled());
}

TEST_F(UserInterfaceWindowTest, TheHookRecallNeedsAChannelAndFollowsTheZone) {
  {
    // With no channels, checking recall brings up the message and the box unchecks itself.
    auto window = Opened();
    dialogs.ExpectMessage("You must add a channel to use as a Recall channel before checking this option.");
    Control<QCheckBox>(*window, "chkOnHookRecallChannel")->setChecked(true);
    EXPECT_FALSE(Control<QCheckBox>(*window, "chkOnHookRecallChannel")->isChecked());
  }
  ZonesOn();
  AddChannels();
  auto window = Opened();
  Control<QCheckBox>(*window, "chkOnHookRecallChannel")->setChecked(true);
  // Choosing a zone refills the channel combo with that zone's channels only, in record order.
  Choose(*window, "cbOnHookRecallPar1", "South");
  EXPECT_EQ(Items(Combo(*window, "cbOnHookRecallPar2")), (QStringList{"S1", "S2", "S3"}));
  Choose(*window, "cbOnHookRecallPar2", "S2");
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  // OK writes the press entry in slot 10. Byte 0 holds 0x40, and byte 2 holds the channel record
  // plus one: S2 is record 3 in AddChannels, so 4.
  EXPECT_EQ(EntryBytes(kPress, 10)[0], 0x40);
  EXPECT_EQ(EntryBytes(kPress, 10)[2], 4) << "channel 3 + 1";
}

// ---- Custom logo -------------------------------------------------------------------

class CustomLogoTest : public UserInterfaceWindowTest {
 protected:
  CustomLogoTest() {
    // The file's first row is the picture's bottom row: its leftmost pixel
    // light (palette entry 1), every other pixel dark.
    pixels.assign(formats::kLogoBytes, 0x00);
    // 0x80 sets the high bit of the first byte, the one pixel lit in the file's first row.
    pixels[0] = 0x80;
    // Writes the BMP the import is given, through the opening dialog.
    std::ofstream(good, std::ios::binary) << LogoBmp(pixels);
    // The expected stored bytes come from the same converter, so OK's result is compared with the
    // converter's own output.
    formats::TBMPobj().ConvertToLogo(std::span<const uint8_t, formats::kLogoBytes>(pixels.data(), formats::kLogoBytes),
                                     logo);
  }
  static QImage Picture(const QWidget& window) {
    return Control<QLabel>(window, "cxImage_Custom_Logo")->pixmap().toImage();
  }
  std::vector<uint8_t> LogoArea() {
    return std::vector<uint8_t>(builder.Bytes(4000).begin() + 2972, builder.Bytes(4000).end());
  }

  // dir must stay declared before good: members are initialised in declaration order, and good's
  // initialiser calls dir.File.
  testing_support::TempDir dir;
  const std::string good = dir.File("logo.bmp");
  std::vector<uint8_t> pixels;
  std::array<uint8_t, formats::kLogoBytes> logo{};
};

TEST_F(CustomLogoTest, AnImportedLogoShowsAndOkStoresItWithItsCheckWord) {
  auto window = Opened();
  auto* enable = Control<QCheckBox>(*window, "chkCustomLogo");
  EXPECT_FALSE(enable->isChecked());
  EXPECT_TRUE(Control(*window, "cxImage_Custom_Logo")->isHidden());
  enable->setChecked(true);
  EXPECT_FALSE(Control(*window, "cxImage_Custom_Logo")->isHidden());
  // With nothing imported yet, the top-left pixel is expected white.
  EXPECT_EQ(Picture(*window).pixelColor(0, 0), QColor(Qt::white)) << "an empty logo lights nothing";

  dialogs.ExpectOpenFile(good);
  Control<QPushButton>(*window, "btnChangeCustomLogo")->click();
  const QImage picture = Picture(*window);
  // The file's first row is drawn as the bottom row, y = 63. Its one lit pixel at x = 0 shows
  // white, its neighbour black, and the top-left stays black.
  EXPECT_EQ(picture.pixelColor(0, 63), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(1, 63), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(dialogs.Prompts().back().caption, "Select file to Import Custom Logo from");

  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  std::vector<uint8_t> stored(image::kCustomLogoSize);
  builder.Image().ReadBlock(image::kCustomLogoAddr, stored.data(), kWorking, image::kCustomLogoSize);
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), logo.begin()));
  // The check word stored with the logo is the bitwise NOT of the CRC-32 of the logo bytes,
  // started from 0.
  EXPECT_EQ(builder.Image().ReadDword(image::kCustomLogoCheckAddr, kWorking),
            ~image::Crc32Update(logo.data(), logo.size(), 0));
}

TEST_F(CustomLogoTest, AFileTheReaderRefusesIsReportedAndChangesNeitherPictureNorStore) {
  auto window = Opened();
  Control<QCheckBox>(*window, "chkCustomLogo")->setChecked(true);
  dialogs.ExpectOpenFile(good);
  // A good logo is imported first, so "before" is a real picture that each refused file must leave
  // untouched.
  Control<QPushButton>(*window, "btnChangeCustomLogo")->click();
  const QImage before = Picture(*window);

  const std::string empty = dir.File("empty.bmp");
  std::ofstream(empty, std::ios::binary).flush();
  // Files that differ from a good one at one header field, or in length.
  auto variant = [this](const std::string& name, size_t at, std::vector<uint8_t> bytes, size_t length = 0) {
    std::string file = LogoBmp(pixels);
    for (size_t i = 0; i < bytes.size(); ++i) file[at + i] = static_cast<char>(bytes[i]);
    if (length != 0) file.resize(length);
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << file;
    return path;
  };
  const std::vector<std::string> refused = {
      empty,
      variant("wide.bmp", 18, {129}),
      variant("narrow.bmp", 18, {127}),
      variant("high.bmp", 22, {65}),
      variant("low.bmp", 22, {63}),
      variant("topdown.bmp", 22, {0xC0, 0xFF, 0xFF, 0xFF}),  // height -64
      variant("four.bmp", 28, {4}),
      variant("truecolour.bmp", 28, {24}),
      variant("compressed.bmp", 30, {1}),
      variant("short.bmp", 0, {}, formats::kBmpFileBytes - 1),
      dir.File("missing.bmp"),
      dir.File(""),  // a folder
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    formats::TBMPobj reader;
    std::array<uint8_t, formats::kLogoBytes> scratch{};
    // Each file is first confirmed to be refused by the reader itself, so the expected message is
    // the reader's own error text.
    ASSERT_NE(reader.ReadFile(path, scratch), formats::kBmpOk);
    dialogs.ExpectOpenFile(path).ExpectMessage(reader.GetErrorText(), DialogResult::Ok, "Error: Importing Custom Logo");
    Control<QPushButton>(*window, "btnChangeCustomLogo")->click();
    // The picture must stay as it was after each refused import.
    EXPECT_EQ(Picture(*window), before);
  }
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  std::vector<uint8_t> stored(image::kCustomLogoSize);
  builder.Image().ReadBlock(image::kCustomLogoAddr, stored.data(), kWorking, image::kCustomLogoSize);
  // The bytes stored on OK are still the good logo imported before the refused files.
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), logo.begin())) << "the good logo stays";
}

TEST_F(CustomLogoTest, AFileWithBytesAfterThePixelsGetsTheReadersAnswer) {
  const std::string longer = dir.File("longer.bmp");
  std::ofstream(longer, std::ios::binary) << LogoBmp(pixels) << std::string(10, '\x55');
  formats::TBMPobj reader;
  std::array<uint8_t, formats::kLogoBytes> scratch{};
  // The reader decides whether trailing bytes are acceptable. The window must then agree both in
  // what it draws and in the bytes its editor holds.
  const bool accepted = reader.ReadFile(longer, scratch) == formats::kBmpOk;
  auto window = Opened();
  Control<QCheckBox>(*window, "chkCustomLogo")->setChecked(true);
  const QImage before = Picture(*window);
  dialogs.ExpectOpenFile(longer);
  // The error message is expected only when the reader refuses the file.
  if (!accepted) dialogs.ExpectMessage(reader.GetErrorText(), DialogResult::Ok, "Error: Importing Custom Logo");
  Control<QPushButton>(*window, "btnChangeCustomLogo")->click();
  EXPECT_EQ(Picture(*window) != before, accepted);
  EXPECT_EQ(window->Editor()->Logo() == logo, accepted) << "the picture and the stored bytes agree";
}

TEST_F(CustomLogoTest, WithTheLogoOffTheLogoAreaIsLeftAlone) {
  // Marks the check address and the logo's last byte. The custom logo stays unchecked while a file
  // is imported and OK is pressed.
  builder.Byte(image::kCustomLogoCheckAddr, 0x5A).Byte(image::kCustomLogoAddr + image::kCustomLogoSize - 1, 0xA5);
  const std::vector<uint8_t> before = builder.Bytes(4000);
  auto window = Opened();
  dialogs.ExpectOpenFile(good);
  Control<QPushButton>(*window, "btnChangeCustomLogo")->click();
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  const std::vector<uint8_t> after = builder.Bytes(4000);
  // Every byte from 2972 up to 4000 must be unchanged, including the two marks.
  EXPECT_TRUE(std::equal(after.begin() + 2972, after.end(), before.begin() + 2972));
}

// ---- Help -----------------------------------------------------------------------------

TEST_F(UserInterfaceWindowTest, EachControlShowsItsHelpLines) {
  auto window = Opened();
  const QString confirm =
      "When confirmation prompts are enabled a message will be displayed on the control head,\n"
      "the radio operator must then acknowledge the prompt with a button press before the programmed action will "
      "occur.\n"
      "The radio operator may also choose to cancel the action.\n"
      "If confirmation prompts are not enabled the programmed action is taken immediately.";
  const std::vector<std::pair<std::string, QString>> cases = {
      {"cbRHF1PressConfirm", confirm},
      {"cbVOK300F5HoldConfirm", confirm},
      {"cxTLMenu", "Select which menu items you wish to enable."},
      {"udEmergFuncHold",
       "Emergency will be triggered once the button assigned to the Emergency Key Function is held for this length "
       "of time.\nValues of 0 to 10 seconds are supported (default is 3 seconds)."},
      {"chkQuietMemMod", "Allow user to modify channels in quiet memory."},
      {"chkOnHookMonitor", "If selected, the radio will exit monitor mode when the microphone is placed on hook."},
      {"lblOffHookDTMFNextPTTID",
       // The line's own break shows as a line break.
       "If selected, upon next PTT the radio will transmit the selected DTMF ID's digits.\nNote: This cannot be "
       "selected with 'ANI on next PTT'."},
      {"cbLoneWrkrRstKey",
       "Based on this setting, the User can cancel a Loneworker sequence in progress. Any Key - Any key cancels, "
       "B/CLR Key - B/CLR key cancels the Loneworker"},
      {"tsProgKeysRH", "Select the functions you wish to have associated with each key input."},
      {"tsProgKeysVOK300", ""},
      {"cbKeyFuncRHF1Press", ""},
      {"cbRHF1PressParam1", ""},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    QEvent enter(QEvent::Enter);
    // Sends an Enter event straight to the control, as the pointer entering it would.
    QApplication::sendEvent(Control(*window, name), &enter);
    // A tab page's help only has to begin with this text.
    if (name == "tsProgKeysRH") {
      EXPECT_TRUE(Memo(*window).startsWith(text));
    } else {
      EXPECT_EQ(Memo(*window), text);
    }
  }
}

TEST_F(UserInterfaceWindowTest, ARepeatFromTheSameControlIsIgnoredAndAGoneWindowIsForgotten) {
  auto window = Opened();
  auto enter = [](QWidget* control) {
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(control, &event);
  };
  auto* memo = Control<QPlainTextEdit>(*window, "mmoHelp");
  enter(Control(*window, "chkLargerFont"));
  memo->setPlainText("kept");
  // Entering the same control twice in a row does not rewrite the memo, so the text set by hand
  // stays.
  enter(Control(*window, "chkLargerFont"));
  EXPECT_EQ(memo->toPlainText(), "kept");
  enter(Control(*window, "chkQuietMemMod"));
  // After another control is entered, returning to the first writes its help again.
  enter(Control(*window, "chkLargerFont"));
  EXPECT_TRUE(memo->toPlainText().startsWith("When enabled, the home screen"));

  // The next window's controls are served, whatever the last one remembered.
  window.reset();
  auto next = Opened();
  enter(Control(*next, "chkLargerFont"));
  EXPECT_TRUE(Memo(*next).startsWith("When enabled, the home screen"));
}

}  // namespace
}  // namespace user_interface_window_test
