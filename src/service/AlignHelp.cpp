/*
 * Builds the help text shown under an alignment page. It picks or joins constant CR-LF separated
 * paragraphs according to the page, the calibration layout and the band, then appends kHelpNote. A
 * page that contributes nothing gets only the note.
 */
#include "service/AlignHelp.h"

namespace service {

namespace {

// Frequency page help: transmit and receive frequency alignment. It is returned unchanged for
// AlignPage::Frequency.
constexpr const char* kHelpFrequency =
    "Select an analog channel, or select from Alignment Frequency options\r\n1. Transmit:\r\n - measure transmit "
    "frequency at antenna\r\n - click PTT button\r\n - adjust Frequency Alignment value to achieve nominal frequency "
    "+/- "
    "50 Hz\r\n\r\n2. Receive:\r\n - connect -70 dBm source to antenna\r\n - check 'Freq Err polling'\r\n - adjust to "
    "achieve frequency error +/- 100 Hz";
// First paragraph of the Transmitter page; it is always followed by kHelpBalance and one of the
// two modulation paragraphs.
constexpr const char* kHelpPower =
    "1. Power alignment:\r\n - select Alignment Frequency to calibrate the maximum power level at that frequency\r\n - "
    "select each lower Output Power level to calibrate power at the given frequency\r\n";
constexpr const char* kHelpBalance =
    "2. Balance deviation:\r\n - select 200Hz Test Tone\r\n - click on PTT\r\n - set Balance value for 1500 Hz "
    "deviation on your test equipment\r\n";
// Modulation paragraph chosen when newerLayout is false; it describes the Calibrate and Test
// buttons of the modulation wizard.
constexpr const char* kHelpModulationOlder =
    "3. Modulation deviation:\r\n - to calibrate, select Alignment Frequency and click on Calibrate and follow the "
    "instructions.\r\n - to test, select an analog channel or Alignment Frequency and click on Test, this will set the "
    "3 kHz tone and select PTT.  Check modulation deviation is +/- 100 Hz from nominal.\r\nNOTE: Ensure Transmit "
    "modulation AF filter has been correctly set on Test Equipment, recommend 15 kHz LPF.";
// Modulation paragraph chosen when newerLayout is true; it describes a manual adjustment per
// alignment frequency instead of the wizard.
constexpr const char* kHelpModulationNewer =
    "3. Modulation deviation:\r\n - for each alignment frequency:\r\n -- select 3 kHz test tone\r\n -- click on "
    "PTT\r\n "
    "-- adjust modulation value for the current alignment frequency to achieve 1500 Hz deviation (NB) on your test "
    "equipment\r\n -- deselect PTT\r\n";
// Squelch page help, returned unchanged for AlignPage::Squelch.
constexpr const char* kHelpSquelch =
    "Scaling of the 'noise volts' measurement (NV) to tune squelch response.  \r\n\r\nNoise volts measures the high "
    "frequency noise in the received signal - when NV is high the signal is weak (a high level of noise).  Use a lower "
    "value 'NV Scale' to open squelch on a weaker signal or a higher value for tighter squelch opening. \r\n\r\nSet "
    "'NV "
    "Scale' so that squelch opens at -124dBm to -121dBm and closes reliably with no signal at SQL1.  Press 'Reset to "
    "Default Scales' to use safe defaults.  \r\n\r\nTo tune squelch response using 'NV Scale':\r\n - select an analog "
    "channel\r\n - enable RSSI polling\r\n - select the test frequency and bandwidth OR the channel of interest\r\n - "
    "set "
    "the squelch level setting to SQL1\r\n - inject RF signal at channel frequency and adjust WB or NB 'NV Scale' for "
    "the "
    "desired squelch open/close response at SQL1\r\n - IMPORTANT: remove RF signal and fit an antenna to ensure "
    "squelch "
    "closes reliably with no signal at squelch level SQL1!\r\n - inject RF signal at channel frequency and adjust "
    "squelch level and RF level to confirm the squelch open/close response is as desired for each level";

}  // namespace

// The switch has no default, so a page value outside the listed cases leaves text empty and the
// result is kHelpNote alone.
std::string AlignHelpText(AlignPage page, bool newerLayout, int bandIndex) {
  std::string text;
  switch (page) {
    case AlignPage::Frequency:
      text = kHelpFrequency;
      break;
    case AlignPage::Transmitter:
      // The three Transmitter paragraphs are joined in a fixed order: power, balance, then
      // modulation. Each paragraph ends in CR-LF, so no separator is added between them.
      text = std::string(kHelpPower) + kHelpBalance + (newerLayout ? kHelpModulationNewer : kHelpModulationOlder);
      break;
    case AlignPage::Receiver:
      // Band index 1 omits the notch line and names T1 to T4. Every other band gets the notch line
      // and T1 to T3. This matches RxTuneColumnLabels, where band 1 shows T1–T4 and bands 2 and 3
      // start with a notch column.
      text = std::string("To tune receiver:\r\n - enable RSSI polling\r\n - for each alignment frequency\r\n") +
             (bandIndex != 1 ? " -- adjust notch value for best rejection (minimum RSSI) with Fr - 77.7 MHz at -30 "
                               "dBm\r\n"
                             : "") +
             " -- adjust the corresponding T1, T2, T3" + (bandIndex == 1 ? ", T4 " : " ") +
             "values for maximum RSSI at -90 dBm (or 12 dB SINAD)" +
             "\r\nUse 'Set Volume' to control the level of demodulated audio output from the receiver; this is used "
             "by the service monitor (SINAD meter) to make a 12 dB SINAD sensitivity measurement.";
      break;
    // The RSSI page has no instructions of its own, so it shows only the note.
    case AlignPage::Rssi:
      break;
    case AlignPage::Squelch:
      text = kHelpSquelch;
      break;
  }
  // The memo holds one entry per added text; entries are separate lines.
  return text.empty() ? std::string(kHelpNote) : text + "\r\n" + kHelpNote;
}

}  // namespace service
