#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/database_manager.h"
#include "graphics/device_caps.h"
#include "sound/sound_device.h"

// What this machine offers.
struct MachineDevices {
  struct Adapter {
    AdapterInfo info;
    DeviceCaps caps;
  };

  static MachineDevices Find();

  std::vector<Adapter> adapters;
  std::vector<DXSoundDeviceInfo> soundDevices;
  std::string locale;
};

// The choices of the setup dialog, kept in its own copy of the options database. Each is a position in its list.
class SetupOptions {
 public:
  struct Choice {
    std::vector<std::string> items;
    int selected = -1;
  };

  SetupOptions() : options_(*databases_.GetConcreteDatabase(databases_.CreateDatabase("Local Data"))) {}

  [[nodiscard]] bool Load();
  void Save();
  Database& Options() { return options_; }

  // Lists the devices into the database, and says whether the dialog is needed.
  bool EnumerateDevices(MachineDevices devices, bool force);

  void SelectAdapter(int position);
  void BuildVideoModes();
  void SelectMode(int position);
  void SelectSoundDevice(int position);
  void SelectConnection(int position);
  void ApplyLanguage(int position);

  const Choice& Adapters() const { return adapters_; }
  const Choice& Modes() const { return modes_; }
  const Choice& SoundDevices() const { return soundDevices_; }
  const Choice& Languages() const { return languages_; }
  const Choice& Connections() const { return connections_; }
  std::string AdapterDeviceName() const;
  // In the chosen language.
  std::string Text(int id) const;

 private:
  void ListAdapters();
  void ListSoundDevices();
  void ListConnections();
  void SelectDefaultLanguage();
  Table* EmptiedTable(std::string_view name);
  Choice ChoiceOf(std::string_view path) const;

  Mem_CBlock block_{"Setup Memory Block", 0x20000};
  DatabaseManager databases_;
  Database& options_;
  MachineDevices devices_;
  bool adapterFound_ = false;

  Choice adapters_;
  Choice modes_;
  Choice soundDevices_;
  Choice languages_;
  Choice connections_;
  // An adapter without display modes is not listed.
  std::vector<int> adapterIndexes_;
  std::vector<int> modeKeys_;
};
