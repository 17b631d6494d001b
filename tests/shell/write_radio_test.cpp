// Write Radio end to end: the configuration reaches the radio, with the
// user-storage area spared when it is protected; fleet mode asks for the
// unit's id and offers the next radio.
#include "TransferFixture.h"
#include "image/ImageFields.h"
#include "image/UserInterfaceLayout.h"
#include "shell/FleetModeWrite.h"
#include "shell/TransferCodes.h"

namespace transfer_test {
namespace {

using image::ImageField;
using platform::DialogResult;
using shell::StatusPanel;
using testing_support::ShortenReplyWaits;

// User storage as this file sees it, end exclusive: 256 bytes from 1100 through 1355.
constexpr uint32_t kStorageFirst = 1100;
constexpr uint32_t kStorageEnd = 1356;
// Matched against the dialog's text in full, so any change to the shown wording fails the tests
// that expect it.
const char* const kUnprotectedText =
    "User Storage Area is currently unprotected.\nIf you continue, you will over-write radio User Storage "
    "data.\nContinue?";

// Each test starts with the radio filled with 0x5A and the working image loaded from
// MakeConfigImage, so a byte still 0x5A afterwards is one the write did not send.
class WriteRadio : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    // The radio is prepared before the configuration is loaded; the fleet test calls
    // PutRadioOnCable again to put the next radio in place.
    PutRadioOnCable();
    config_ = MakeConfigImage(0x20000, 21);
    image_->SetImage(config_.data(), static_cast<int32_t>(config_.size()), false);
  }

  // The radio holds something else, with its own identity.
  void PutRadioOnCable() {
    // Fills all 0x20000 bytes, then sets the identity the write reads back: product id, type byte,
    // options and serial number.
    device().Poke(0, std::vector<uint8_t>(0x20000, 0x5A));
    device().SetProductId(kProductId);
    device().SetTypeByte(kType25WUhf);
    device().SetOptions(0);
    device().SetSerialNumber(kSerial);
  }

  std::vector<uint8_t> config_;
};

// With protection on, the 256 bytes of user storage keep the radio's 0x5A, and each other byte
// equals what the transfer bank holds.
TEST_F(WriteRadio, ProtectedUserStorageIsLeftOnTheRadio) {
  host_.protect = true;
  EXPECT_TRUE(engine().WriteRadio());

  const std::vector<uint8_t> radio = device().Memory();
  const std::vector<uint8_t> sent = TransferBank();
  // 0x20000 bytes is 131072, the 128kB named in the progress line checked below.
  for (uint32_t a = 0; a < 0x20000; ++a) {
    if (a >= kStorageFirst && a < kStorageEnd) {
      ASSERT_EQ(radio[a], 0x5A) << "user storage at " << a << " untouched";
    } else {
      ASSERT_EQ(radio[a], sent[a]) << "written at " << a;
    }
  }
  EXPECT_TRUE(progress_->reports.empty()) << progress_->reports.front();
  EXPECT_EQ(progress_->runStates.front(), shell::kRunWriting);
  EXPECT_EQ(progress_->messages.back(), "Completed EEPROM write");
  EXPECT_EQ(progress_->position, progress_->maximum);
  for (const char* line : {"Writing radio EEPROM", "About to write EEPROM (128kB)", "Completed EEPROM write"}) {
    EXPECT_TRUE(progress_->HasLine(line)) << line;
  }
  // One prepare-write, and the write leaves programming mode and closes the port.
  EXPECT_EQ(device().PrepareWriteCount(), 1);
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_FALSE(progress_->writeNextVisible);
  // The radio's serial number is offered once as the file name, and the file name is not cleared.
  EXPECT_EQ(host_.suggestedNames, std::vector<std::string>{kSerial});
  EXPECT_EQ(host_.fileNameClears, 0);
}

// Unprotected, after OK on the warning, the radio ends equal to the whole transfer bank; the
// warning is the single prompt shown.
TEST_F(WriteRadio, UnprotectedUserStorageIsWrittenAfterTheWarning) {
  host_.protect = false;
  dialogs_.ExpectMessage(kUnprotectedText, DialogResult::Ok, "Warning");
  EXPECT_TRUE(engine().WriteRadio());
  EXPECT_EQ(device().Memory(), TransferBank());
  ASSERT_EQ(dialogs_.Prompts().size(), 1u);
}

// Cancel on the warning returns false before any request is sent or the progress dialog is shown.
TEST_F(WriteRadio, DecliningTheWarningWritesNothing) {
  host_.protect = false;
  dialogs_.ExpectMessage(kUnprotectedText, DialogResult::Cancel, "Warning");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_TRUE(Requests().empty()) << "asked before the radio is contacted";
  EXPECT_EQ(progress_->shows, 0);
}

// Protected storage that the user has changed raises its own question; after Cancel no request has
// gone out.
TEST_F(WriteRadio, ChangedButProtectedUserStorageIsAskedAbout) {
  host_.protect = true;
  host_.storageChanged = true;
  dialogs_.ExpectMessage(
      "User Storage Area is currently protected and you have changed the User Storage Data.\nIf you continue, you "
      "will not update the radio with this data.\nOtherwise, you should cancel and uncheck the \nProgram -> Protect "
      "User Storage option and then try again.\nContinue?",
      DialogResult::Cancel, "Warning");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_TRUE(Requests().empty());
  // This path returns without closing the port, so the test closes it itself.
  EXPECT_TRUE(port_->IsOpen()) << "the questions leave the port open";
  port_->Close();
}

// With no configuration loaded, the write is refused with a message and no request is sent.
TEST_F(WriteRadio, NothingLoadedIsRefused) {
  host_.dataState = shell::DataState::None;
  dialogs_.ExpectMessage(
      "No configuration loaded from radio or file.\nPlease create a new configuration that matches your radio, "
      "\n load an existing configuration from a file,\nor read a radio's configuration before writing to a radio.",
      DialogResult::Ok, "Write Radio");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(WriteRadio, ARateThatCannotBeRaisedEndsTheWrite) {
  host_.protect = true;
  // The fault makes the radio refuse command 0x3B, the rate request; the first question, answered
  // Cancel, is followed by the failure report.
  device().SetFault(0x3B, {emulators::ReplyFault::Nack, {}, 1});
  dialogs_.ExpectMessage("Unable to increase radio baudrate.\nContinue at default baud-rate?", DialogResult::Cancel,
                         "Set baudrate");
  dialogs_.ExpectMessage(FailureReport({"Unable to increase radio baudrate to 250000"}), DialogResult::Ok,
                         "Operation Failed");
  engine().WriteRadio();
  const auto commands = RequestCommands();
  // No 0x30 command is sent, and the last request is 0x3F, as on the other refused paths in this
  // file.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0);
  EXPECT_EQ(commands.back(), 0x3F);
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port_->IsOpen());
}

// A 25 W configuration for a 5 W radio without an MSM whose lone worker is
// on. The first write finds P25 channels in the configuration, removes them
// and so does not report the mismatch; Cancel leaves the radio alone. The
// second, with the P25 channels gone, names both; OK disables the lone
// worker and writes.
TEST_F(WriteRadio, TypeMismatchAndLoneWorkerAreAsked) {
  // The radio is set to a 5 W type, while the configuration stays as the fixture loaded it.
  constexpr uint8_t kType5WUhf = 0x60;
  constexpr int kLoneWorkerByte = image::FieldAddress(ImageField::LoneWorkerOptions);
  const std::string loneWorkerLine = "\n- Loneworker will not be available on KT20 and shall be disabled.";
  const std::string mismatch =
      "Mismatch of configuration and radio type:\n- config is for KT30 25W, UHF 450-520MHz\n- radio is KT20 5W, "
      "UHF 450-520MHz";
  const std::string ending = "\n\nDo you wish to continue?";
  device().SetTypeByte(kType5WUhf);
  host_.protect = true;

  // Lone worker switched on, with a menu bitmap of five set bits for the second write to prune.
  image::WriteField(*image_, ImageField::LoneWorkerOptions, 0xFF, false);
  image::WriteField(*image_, ImageField::LoneWorkerEnabled, 1, false);
  image::MenuEnableBitmap menu;
  menu.flags.fill(0);
  for (int bit : {0, 12, 45, 59, 120}) menu.SetFlag(bit, true);
  menu.Write(*image_, false);
  dialogs_.ExpectMessage(loneWorkerLine + ending, DialogResult::Cancel, "Radio type check");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port_->IsOpen());
  // The first attempt already changed the working byte, 0xFF to 0xFE, while the radio's byte
  // stayed 0x5A.
  EXPECT_EQ(Working()[kLoneWorkerByte], 0xFE);
  EXPECT_EQ(device().Memory()[kLoneWorkerByte], 0x5A) << "nothing written";

  // The second question now leads with the type mismatch; after OK both the working image and the
  // radio hold 0xFF there.
  dialogs_.ExpectMessage(mismatch + loneWorkerLine + ending, DialogResult::Ok, "Radio type check");
  EXPECT_TRUE(engine().WriteRadio());
  EXPECT_EQ(Working()[kLoneWorkerByte], 0xFF);
  EXPECT_EQ(device().Memory()[kLoneWorkerByte], 0xFF);
  // The expected bitmap is the test's own, minus the lone-worker flag, compared in the image and
  // at the radio's bitmap address.
  menu.SetFlag(image::kLoneWorkerMenuFlag, false);  // the Lone Worker item alone goes
  EXPECT_EQ(image::MenuEnableBitmap::Read(*image_, false).flags, menu.flags);
  const std::vector<uint8_t> radio = device().Memory();
  EXPECT_TRUE(std::equal(menu.flags.begin(), menu.flags.end(), radio.begin() + image::kMenuEnableBitmapAddr));
  EXPECT_FALSE(device().InProgMode());
}

// The image goes out as the user-interface editor normalises it: a menu
// time-out of 2 s becomes 3 s and a menu bit that no item owns is cleared,
// on the radio as in the working image.
TEST_F(WriteRadio, TheRadioReceivesTheNormalisedUserInterface) {
  constexpr int32_t kInactivity = image::FieldAddress(ImageField::MenuInactivityTimeout);
  constexpr int kForcedOffBit = 4;
  host_.protect = true;
  // A time-out of 2 and menu bit 4 set; after the write both copies read 3 and the bit is cleared,
  // with no prompt.
  image::WriteField(*image_, ImageField::MenuInactivityTimeout, 2, false);
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(*image_, false);
  menu.SetFlag(kForcedOffBit, true);
  menu.Write(*image_, false);
  EXPECT_TRUE(engine().WriteRadio());
  EXPECT_EQ(Working()[kInactivity], 3);
  EXPECT_EQ(device().Memory()[kInactivity], 3);
  EXPECT_FALSE(image::MenuEnableBitmap::Read(*image_, false).Flag(kForcedOffBit));
  EXPECT_EQ(device().Memory()[image::kMenuEnableBitmapAddr], Working()[image::kMenuEnableBitmapAddr]);
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

// A configuration the editor refuses is not written: the refusal is shown
// and the radio is never contacted.
TEST_F(WriteRadio, ACheckThatFailsStopsTheWriteBeforeTheRadio) {
  // F1 press saves to its own hold, which has no recall function.
  const int32_t f1Press = *image::KeyFunctionEntryAddress(image::kKeyActionPress, 0);
  // An F1 press entry that the editor's check refuses; the refused write leaves the working image
  // byte for byte as before.
  image_->WriteByte(f1Press, 32, false);
  image_->WriteWord(f1Press + image::kKeyEntryParam2Offset, 1700, false);
  const std::vector<uint8_t> before = Working();
  dialogs_.ExpectMessage("F1 (RH) save to key must specify key with a recall function\r\n", DialogResult::Ok,
                         "User Interface");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(Working(), before);

  // So does a Cancel of the Monitor question.
  image_->WriteByte(f1Press, 2, false);                                                    // Monitor on F1 press
  image_->WriteByte(*image::KeyFunctionEntryAddress(image::kKeyActionHold, 0), 5, false);  // Scan on F1 hold
  dialogs_.ExpectMessage(
      "You have assigned Monitor to a key Press.\nSince Monitor is an 'active while pressed' function, the key Hold "
      "function will not be activated.",
      DialogResult::Cancel, "User Interface");
  // Cancel of that question also returns false with no request sent.
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(WriteRadio, CancelWhileWritingAsksFirst) {
  host_.protect = true;
  bool asked = false;
  // Presses Cancel once, at the first progress message with position at least a quarter of the
  // range; with maximum 100 that is position 25. The asked flag stops a second press, and maximum
  // > 1 skips reports made before a range of more than one step.
  progress_->onMessage = [&asked](FakeProgress& p) {
    if (!asked && p.maximum > 1 && p.position >= p.maximum / 4) {
      asked = true;
      p.PressCancel();
    }
  };
  dialogs_.ExpectMessage(
      "Cancelling write operation is not recommended as it may result in the radio not functioning "
      "properly.\nDo you really want to interrupt writing to the radio?",
      DialogResult::Yes, "Cancel Write Operation?");
  // Yes to the question stops the write; the port is closed and programming mode left.
  engine().WriteRadio();
  EXPECT_TRUE(progress_->HasLine("Writing to radio cancelled"));
  EXPECT_EQ(progress_->messages.back(), "Operation cancelled");
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_FALSE(device().InProgMode());
}

// ---------------------------------------------------------------------------
// Fleet mode

// Fleet mode with the program's own fleet write: unit ID 42 typed, prefix
// "MOB " with 5 digits for the start-up string, selcall prefix "7" and an
// ident of 6 digits of which 5 carry the unit ID.
class FleetWrite : public WriteRadio {
 protected:
  void SetUp() override {
    WriteRadio::SetUp();
    // Five unit-id digits, a "MOB " start-up prefix and selcall prefix "7", all checked again in
    // the dialog's data.
    host_.settings.fleetModeEnabled = true;
    host_.settings.fleetModeNumUnitIdDigits = 5;
    host_.settings.startupStringPrefix = "MOB ";
    host_.settings.fleetModeWriteStartupString = true;
    host_.settings.fleetModeSelcallOwnId = true;
    host_.settings.fleetModeSelcallPrefix = "7";
    host_.protect = false;  // fleet mode asks no user-storage question
    image::WriteField(*image_, ImageField::SelcallIdentFormat, 0x65, false);
    // The own ident's packed digits 98765432, so the test can see which digits the fleet write
    // replaces.
    image_->WriteBlock(image::kSelcallIdentTableAddr, Bytes{0x98, 0x76, 0x54, 0x32}.data(), false, 4);
    engine().SetFleetModeWriter(shell::WriteFleetModeData);
  }

  // The radio's start-up string field and own selcall ident.
  Bytes StartupField() { return device().Peek(264, 12); }
  // The four packed digit bytes at 540.
  Bytes OwnIdent() { return device().Peek(540, 4); }
};

TEST_F(FleetWrite, UnitIdIsAskedAndWritten) {
  EXPECT_TRUE(engine().WriteRadio());
  ASSERT_EQ(unitId_.shown.size(), 1u);
  const shell::FleetDialogData& data = unitId_.shown[0];
  // The dialog receives the radio's serial, the settings above, and an ident length of 6 of which
  // 5 digits carry the unit id.
  EXPECT_EQ(data.serialNumber, kSerial);
  EXPECT_EQ(data.unitIdDigits, 5);
  EXPECT_EQ(data.startupStringPrefix, "MOB ");
  EXPECT_TRUE(data.writeStartupString);
  EXPECT_TRUE(data.selcallOwnIdent);
  EXPECT_EQ(data.selcallPrefix, "7");
  EXPECT_EQ(data.identLength, 6);
  EXPECT_EQ(data.identUnitIdDigits, 5);
  // "MOB " followed by 42 padded to five digits, nine characters, with the other three bytes of
  // the 12-byte field zero.
  EXPECT_EQ(StartupField(), (Bytes{'M', 'O', 'B', ' ', '0', '0', '0', '4', '2', 0, 0, 0}));
  // The radio uses the last 6 of the 8 digits: 7 and 00042.
  EXPECT_EQ(OwnIdent(), (Bytes{0x98, 0x70, 0x00, 0x42}));
  EXPECT_TRUE(progress_->writeNextVisible);
  EXPECT_TRUE(progress_->reports.empty()) << progress_->reports.front();
}

TEST_F(FleetWrite, ARadioWithoutASerialNumberIsWarnedAboutAndWritten) {
  // Shortened read waits, so the serial request's silence ends the wait quickly.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::readBytes});
  device().SetFault(0x0B, {emulators::ReplyFault::Silent});
  dialogs_.ExpectMessage("WARNING: Couldn't retrieve radio serial number");
  EXPECT_TRUE(engine().WriteRadio());
  ASSERT_EQ(unitId_.shown.size(), 1u);
  // The dialog gets an empty serial, the status panel points to the radio label, and the start-up
  // string is still written.
  EXPECT_EQ(unitId_.shown[0].serialNumber, "");
  EXPECT_EQ(host_.panels[StatusPanel::Serial], "S/N: see radio label");
  EXPECT_EQ(StartupField(), (Bytes{'M', 'O', 'B', ' ', '0', '0', '0', '4', '2', 0, 0, 0}));
}

TEST_F(FleetWrite, CancelledUnitIdLeavesTheRadio) {
  // Cancel in the unit-id dialog: the progress dialog is never shown, the last request is 0x3F,
  // and byte 264 keeps 0x5A.
  unitId_.answer = shell::kModalCancel;
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_EQ(progress_->shows, 0);
  EXPECT_EQ(RequestCommands().back(), 0x3F);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(device().Peek(264, 1), Bytes{0x5A}) << "nothing written";
}

TEST_F(FleetWrite, WriteNextRadioStartsAfterTheDialogHasClosed) {
  progress_->closeWith = FakeProgress::CloseWith::WriteNext;
  EXPECT_TRUE(engine().WriteRadio());
  // The first write returns with one progress dialog shown and no command running; the next write
  // has not begun.
  EXPECT_EQ(progress_->shows, 1) << "no write started inside the closing dialog";
  EXPECT_FALSE(engine().CommandRunning());

  // The next radio on the cable.
  device().ClearReceived();
  PutRadioOnCable();
  progress_->closeWith = FakeProgress::CloseWith::Close;
  unitId_.typedUnitId = "43";
  // Pumping the main window starts the next write, for the radio now on the cable with unit id 43.
  PumpMainWindow();
  EXPECT_EQ(progress_->shows, 2);
  EXPECT_EQ(unitId_.shown.size(), 2u);
  // The second radio's start-up field and own ident carry 43 in place of 42.
  EXPECT_EQ(StartupField(), (Bytes{'M', 'O', 'B', ' ', '0', '0', '0', '4', '3', 0, 0, 0}));
  EXPECT_EQ(OwnIdent(), (Bytes{0x98, 0x70, 0x00, 0x43}));
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_FALSE(device().InProgMode());
}

TEST_F(WriteRadio, ARadioThatCannotBeIdentifiedIsLeftAlone) {
  host_.protect = true;
  // Command waits are shortened so the silent identity request ends quickly.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x02, {emulators::ReplyFault::Silent});
  // Without the radio's info the write stops before the progress dialog and writes nothing.
  dialogs_.ExpectMessage("Unable to read radio info", DialogResult::Ok, "Write Radio");
  EXPECT_FALSE(engine().WriteRadio());
  EXPECT_EQ(progress_->shows, 0);
  EXPECT_EQ(RequestCommands().back(), 0x3F);
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(device().Peek(264, 1), Bytes{0x5A}) << "nothing written";
}

TEST_F(WriteRadio, WriteNextWithAnotherParameterDoesNothing) {
  // The next-radio message with parameter 1 sends no request, and a message id the engine does not
  // handle makes Dispatch return false.
  engine().Dispatch({shell::WM_WRITE_NEXT_RADIO, 1, 0});
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(engine().Dispatch({12345, 0, 0})) << "other messages are the window's";
}

}  // namespace
}  // namespace transfer_test
