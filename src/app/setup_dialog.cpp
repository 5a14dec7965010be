/*
 * Decides whether the setup dialog is needed, shows it, and turns the player's picks into options.
 * RunSetupDialog loads the options, finds the devices and lets SetupOptions compare the two. The
 * dialog then loops: it refreshes the controls, waits for one command and applies it to the
 * options in memory. Picks reach the file only through OK.
 */
#include "app/setup_dialog.h"

#include "app/options_database.h"
#include "app/setup_options.h"
#include "platform/dialogs/dialog.h"

namespace {

using platform::Dialog;
using enum Dialog::Control;

enum ControlId {
  kOk = 1001,
  kCancel,
  kAdapterList,
  kModeList,
  kSoundList,
  kLanguageList,
  kConnectionList,
  kDeviceLabel,
  kInterfaceLabel,
  kLanguageGroup,
  kConnectionGroup,
  kSoundGroup,
  kVideoGroup,
  kDeviceGroup,
  kInterfaceGroup,
};

constexpr int kWidth = 480;
constexpr int kHeight = 424;

// The text is what a control shows until Refresh finds a non-empty string for its textId.
constexpr struct {
  ControlId id;
  Dialog::Control kind;
  Dialog::Box box;
  const char* text = "";
  int textId = 0;  // in Local_Strings
} kControls[] = {
    {kVideoGroup, Group, {16, 32, 448, 88}, "Video", 1931},
    {kAdapterList, List, {28, 44, 424, 28}},
    {kModeList, List, {28, 80, 424, 28}},
    {kDeviceGroup, Group, {16, 148, 288, 36}, "Hardware Acceleration", 1932},
    {kDeviceLabel, Label, {24, 152, 272, 28}, "Hard Acceleration"},
    {kInterfaceGroup, Group, {320, 148, 144, 36}, "DirectX"},
    {kInterfaceLabel, Label, {328, 152, 128, 28}, "DirectX Info"},
    {kSoundGroup, Group, {16, 212, 448, 52}, "Sound", 1099},
    {kSoundList, List, {28, 224, 424, 28}},
    {kLanguageGroup, Group, {16, 292, 216, 52}, "Language", 1929},
    {kLanguageList, List, {28, 304, 192, 28}},
    {kConnectionGroup, Group, {248, 292, 216, 52}, "Connection", 1930},
    {kConnectionList, List, {260, 304, 192, 28}},
    {kOk, ReturnButton, {216, 372, 116, 34}, "OK", 254},
    {kCancel, EscapeButton, {348, 372, 116, 34}, "Cancel", 11},
};

// Runs before each wait, because one pick can change other controls: a language changes the
// captions, an adapter changes the modes and the device label.
void Refresh(Dialog& dialog, const SetupOptions& setup) {
  for (const auto& control : kControls) {
    const std::string text = setup.Text(control.textId);
    // When the chosen language has no such text, the caption stays as it was.
    if (!text.empty()) dialog.SetText(control.id, text);
  }
  dialog.SetText(kInterfaceLabel, "DirectX 8");
  dialog.SetText(kDeviceLabel, setup.AdapterDeviceName());

  const auto fill = [&](ControlId list, const SetupOptions::Choice& choice) {
    dialog.SetItems(list, choice.items, choice.selected);
  };
  fill(kAdapterList, setup.Adapters());
  fill(kModeList, setup.Modes());
  fill(kSoundList, setup.SoundDevices());
  fill(kLanguageList, setup.Languages());
  fill(kConnectionList, setup.Connections());
}

void ApplySelection(SetupOptions& setup, int list, int position) {
  switch (list) {
    // Each adapter has its own modes, so the mode list and the chosen mode must be rebuilt with
    // it.
    case kAdapterList: setup.SelectAdapter(position); return setup.BuildVideoModes();
    case kModeList: return setup.SelectMode(position);
    case kSoundList: return setup.SelectSoundDevice(position);
    case kLanguageList: return setup.ApplyLanguage(position);
    // The caller has handled OK and Cancel, which leaves the connection list.
    default: return setup.SelectConnection(position);
  }
}

SetupOutcome SetupDialogProc(SetupOptions& setup) {
  Dialog dialog("Brevanor Setup", kWidth, kHeight);
  for (const auto& control : kControls) dialog.Add(control.id, control.kind, control.box, control.text);

  while (true) {
    Refresh(dialog, setup);
    const std::optional<int> command = dialog.WaitForCommand();
    // Closing the window starts the game with the choices it opened with.
    if (!command) return SetupOutcome::Shown;
    // The init flags are still 0 on disk, as RunSetupDialog left them, so the next start shows the
    // dialog again.
    if (command == kCancel) return SetupOutcome::Cancelled;
    if (command == kOk) break;
    ApplySelection(setup, *command, dialog.GetSelection(*command));
  }
  setup.Save();
  // Comes after Save, so the flags are not set on disk before the picks have been written.
  WriteInitFlags(setup.Options(), true);
  return SetupOutcome::Shown;
}

}  // namespace

SetupOutcome RunSetupDialog(bool force) {
  SetupOptions setup;
  if (!setup.Load()) return SetupOutcome::Failed;
  MachineDevices devices = MachineDevices::Find();
  // The platform has said what is missing.
  if (devices.adapters.empty()) return SetupOutcome::Failed;
  // When the dialog is not needed, nothing has been saved: the relisted devices are dropped
  // together with this copy of the options.
  if (!setup.EnumerateDevices(std::move(devices), force)) return SetupOutcome::NotNeeded;
  // Written before the dialog opens, so a stop while it is open brings it back. The save also
  // stores the new device tables and the preselected choices, which are what closing the window
  // keeps.
  WriteInitFlags(setup.Options(), false);
  return SetupDialogProc(setup);
}
