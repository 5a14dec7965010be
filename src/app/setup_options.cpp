/*
 * Rebuilds the device tables of the options database from what the machine has, carries over
 * earlier choices that still match, and keeps the dialog's lists with their selected positions.
 * MachineDevices::Find gathers the hardware, and EnumerateDevices, which needs loaded options,
 * lists it and decides whether the player must be asked. The stored choices refer to rows of the
 * tables being rebuilt, so they are read before the tables are emptied. The select methods change
 * the list position and the option together.
 */
#include "app/setup_options.h"

#include "app/display_settings.h"
#include "app/pc_evaluation.h"
#include "core/log.h"
#include "graphics/renderer/dx8_renderer.h"
#include "platform/dialogs/dialog.h"
#include "sound/dx_sound.h"

namespace {

constexpr uint32_t kDefaultMode = 0x4;
// The adapter has no option of its own: it is reached through the chosen mode, whose row refers to
// its device.
constexpr char kChosenAdapter[] = "Options.fkIDVideoMode.VideoMode.fkIDVideoDevice.VideoDevice";

// The rows of the Language table.
enum class Language { French, German, BritishEnglish, AmericanEnglish, Dutch };

// Compares the part before the underscore, or the whole locale when there is none: "de_AT" gives
// German. A language without a row here, or an empty locale, ends up as British English.
Language LanguageOf(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find('_'));
  if (language == "fr") return Language::French;
  if (language == "de") return Language::German;
  if (language == "nl") return Language::Dutch;
  return locale == "en_US" ? Language::AmericanEnglish : Language::BritishEnglish;
}

// A new row, filled in by the names of its columns.
class NewRow {
 public:
  // The row is added at once and then addressed by its index, so no rows may be deleted from the
  // table while this object is in use.
  explicit NewRow(Table& table) : table_(table), row_(table.AddRow()) {}

  int Key() const { return table_.GetKeyFromIndex(row_); }
  void Set(std::string_view column, int value) { Cell(column).SetInt(value); }
  void Set(std::string_view column, std::string_view text) { Cell(column).SetString(text); }
  void SetDevice(std::string_view name, int index, const std::array<int32_t, 4>& guid) {
    Set("Name", name);
    Set("Index", index);
    // These are the column names that ReadDeviceGuid reads back, so the two must change together.
    for (size_t i = 0; i < guid.size(); ++i) Set("GUID" + std::to_string(i + 1), guid[i]);
  }

 private:
  CellCursor Cell(std::string_view column) { return table_.GetCellFromIndex(table_.GetColumnIndex(column), row_); }

  Table& table_;
  int row_;
};

}  // namespace

MachineDevices MachineDevices::Find() {
  MachineDevices devices{.locale = platform::UserLocale()};
  DX8Renderer renderer(8, 8);
  for (int i = 0, count = renderer.GetAdapterCount(); i < count; ++i) {
    // The queries below take no index of their own, so it has to be set in both structures first.
    Adapter adapter{{.adapter = i}, {.adapter = i}};
    renderer.GetAdapterInfo(adapter.info);
    renderer.GetDeviceCaps(adapter.caps);
    // Adapters without display modes are kept as well, so a position in this vector equals the
    // adapter's index. SelectAdapter and BuildVideoModes look adapters up that way.
    devices.adapters.push_back(adapter);
  }
  // Without a display the start fails, and the sound libraries need not add their own complaints.
  if (devices.adapters.empty()) return devices;
  DXSound sound(nullptr);
  for (int i = 0, count = sound.EnumerateDevices(); i < count; ++i) devices.soundDevices.push_back(*sound.GetDevice(i));
  return devices;
}

bool SetupOptions::Load() { return LoadOptions(options_); }

void SetupOptions::Save() { SaveOptions(options_, ChunkCompression::None); }

bool SetupOptions::EnumerateDevices(MachineDevices devices, bool force) {
  devices_ = std::move(devices);
  if (!devices_.adapters.empty()) ListAdapters();
  if (!devices_.soundDevices.empty()) ListSoundDevices();
  // Must follow the listing: ListAdapters clears the graphic flag when the stored adapter is gone,
  // and that is what brings up the dialog after a change of card.
  if (!force && ReadOption(options_, "Options.bInit_GraphicDevice") &&
      ReadOption(options_, "Options.bInit_SoundDevice")) {
    return false;
  }
  SelectDefaultLanguage();
  ListConnections();
  return true;
}

// Null when there is no such table. Callers must already have read what they need from the old
// rows.
Table* SetupOptions::EmptiedTable(std::string_view name) {
  Table* table = options_.FindTable(name);
  if (table) table->DeleteAllRows();
  options_.DeleteNow();
  return table;
}

SetupOptions::Choice SetupOptions::ChoiceOf(std::string_view path) const {
  const Join names(options_, path);
  Choice choice;
  // The selecting methods use a position in this list as a row index, so the items must stay in
  // row order.
  for (const int key : names.GetKeys()) choice.items.push_back(names.GetString(key));
  return choice;
}

void SetupOptions::ListAdapters() {
  // These three reads must come before the table is emptied, since the path to the stored adapter
  // ends in one of its rows.
  const bool wasWorking = ReadOption(options_, "Options.bInit_GraphicDevice");
  const std::string storedName = Join(options_, kChosenAdapter + std::string(".Info")).GetString(kOptionsKey);
  const std::array<int32_t, 4> storedGuid = ReadDeviceGuid(options_, kChosenAdapter);
  Table* table = EmptiedTable("VideoDevice");
  if (!table) return;

  for (const auto& [info, caps] : devices_.adapters) {
    const auto guid = std::bit_cast<std::array<int32_t, 4>>(info.guid);
    NewRow row(*table);
    row.SetDevice(info.description, info.adapter, guid);
    row.Set("Info", info.deviceName);
    row.Set("SurfaceFormat", HasTrueColorTextures(caps) ? 32 : 16);
    // The row is still written, because BuildVideoModes finds a device's row by adapter index;
    // only the list skips it. If adapter 1 of three has no modes, adapterIndexes_ is {0, 2} and
    // position 1 means adapter 2.
    if (info.displayModes == 0) continue;
    adapters_.items.push_back(info.description);
    adapterIndexes_.push_back(info.adapter);
    // The stored adapter counts as found only if the flag was set and both name and GUID agree.
    if (wasWorking && info.deviceName == storedName && guid == storedGuid) {
      SelectAdapter(static_cast<int>(adapterIndexes_.size()) - 1);
      adapterFound_ = true;
    }
  }
  if (!adapterFound_) {
    // Does nothing when no adapter could be listed; the selection then stays at -1.
    SelectAdapter(0);
    WriteOption(options_, "Options.bInit_GraphicDevice", 0);
  }
  BuildVideoModes();
}

void SetupOptions::SelectAdapter(int position) {
  // Choosing the current adapter again changes nothing. A real change refits both quality rows to
  // the new card, overwriting their earlier values.
  if (position == adapters_.selected || !IsIndexOf(position, adapterIndexes_)) return;
  adapters_.selected = position;
  const DeviceCaps& caps = devices_.adapters.at(adapterIndexes_[position]).caps;
  for (const int quality : {kEvaluatedQuality, kCustomQuality}) {
    WriteQuality(options_, quality, "TexDepth", HasTrueColorTextures(caps) ? 32 : 16);
    WriteQuality(options_, quality, "TexFilter", CodeOf(BestTextureFilter(caps, true)));
    WriteQuality(options_, quality, "LOD_Shadow", caps.renderTargets ? 3 : 1);
  }
}

std::string SetupOptions::AdapterDeviceName() const {
  if (adapters_.selected < 0) return "";
  return devices_.adapters.at(adapterIndexes_[adapters_.selected]).info.deviceName;
}

void SetupOptions::BuildVideoModes() {
  // Read before the VideoMode table is emptied, because the path leads through one of its rows. If
  // the stored adapter was found, this keeps the current mode across a change of adapter;
  // otherwise each rebuild asks for the default.
  const uint32_t wanted = adapterFound_ ? ReadOption(options_, "Options.fkIDVideoMode.VideoMode.Value") : kDefaultMode;
  Table* table = EmptiedTable("VideoMode");
  if (!table) return;
  modes_ = {};
  modeKeys_.clear();

  int wantedPosition = 0;
  for (const int adapter : adapterIndexes_) {
    // The loop body runs only when an adapter is listed, and ListAdapters has then selected one,
    // so the index is not -1 here.
    const bool listed = adapter == adapterIndexes_[adapters_.selected];
    for (const VideoMode& mode : kVideoModes) {
      if (!(devices_.adapters.at(adapter).info.displayModes & mode.value)) continue;
      // All adapters' modes get rows, but only those of the selected adapter get a position,
      // counted from 0; the others are marked -1.
      const int position = listed ? static_cast<int>(modeKeys_.size()) : -1;
      NewRow row(*table);
      row.Set("fkIDVideoDevice", Join(options_, "VideoDevice.VideoDevice_ID").GetInt(AtIndex(adapter)));
      row.Set("Value", static_cast<int>(mode.value));
      row.Set("Width", mode.width);
      row.Set("Height", mode.height);
      row.Set("ColorDepth", mode.colourDepth);
      row.Set("Index", position);
      if (!listed) continue;
      modes_.items.push_back(FormatText("%dx%d - %d Bits", mode.width, mode.height, mode.colourDepth));
      modeKeys_.push_back(row.Key());
      if (mode.value == wanted) wantedPosition = position;
    }
  }
  // A wanted mode that is not offered leaves position 0, the first mode. With no modes at all,
  // SelectMode returns and the option keeps its old value.
  SelectMode(wantedPosition);
}

void SetupOptions::SelectMode(int position) {
  if (!IsIndexOf(position, modeKeys_)) return;
  modes_.selected = position;
  // Stores the row's key, since rows of other adapters can lie between the listed ones and a
  // position would not identify the row.
  WriteOption(options_, "Options.fkIDVideoMode", modeKeys_[position]);
}

void SetupOptions::ListSoundDevices() {
  const bool wasWorking = ReadOption(options_, "Options.bInit_SoundDevice");
  const SoundGuid stored = ReadDeviceGuid(options_, "Options.fkIDSoundDevice.SoundDevice");
  Table* table = EmptiedTable("SoundDevice");
  if (!table) return;

  // If the stored device is gone, the first one is taken and the sound flag is left alone, so
  // unlike a new graphics card this does not bring up the dialog.
  int chosen = 0;
  for (int i = 0; IsIndexOf(i, devices_.soundDevices); ++i) {
    const DXSoundDeviceInfo& device = devices_.soundDevices[i];
    NewRow(*table).SetDevice(device.description, i, device.guid);
    if (wasWorking && device.guid == stored) chosen = i;
  }
  soundDevices_ = ChoiceOf("SoundDevice.Name");
  SelectSoundDevice(chosen);
}

void SetupOptions::SelectSoundDevice(int position) {
  soundDevices_.selected = position;
  WriteOption(options_, "Options.fkIDSoundDevice",
              Join(options_, "SoundDevice.SoundDevice_ID").GetInt(AtIndex(position)));
}

void SetupOptions::ListConnections() {
  connections_ = ChoiceOf("NetConnection.Name");
  const int stored = ReadOption(options_, "Options.fkIDNetConnection");
  // Turns the stored ID into a row position; a negative result, for an ID not found, becomes the
  // first connection.
  SelectConnection(std::max(Join(options_, "NetConnection.IDconnection").FindIntData(stored, RowRefMode::Index), 0));
}

void SetupOptions::SelectConnection(int position) {
  connections_.selected = position;
  WriteOption(options_, "Options.fkIDNetConnection",
              Join(options_, "NetConnection.IDconnection").GetInt(AtIndex(position)));
}

void SetupOptions::SelectDefaultLanguage() {
  languages_ = ChoiceOf("Language.SetupName");
  // The option counts languages from 1 and the list from 0, so a stored 3 means position 2. A
  // stored 0 gives -1, which is out of range, and the locale decides. The 64-bit subtraction
  // cannot overflow.
  const int64_t stored = int64_t{ReadOption(options_, "Options.fkIDLanguage")} - 1;
  ApplyLanguage(IsIndexOf(stored, languages_.items) ? static_cast<int>(stored) : CodeOf(LanguageOf(devices_.locale)));
}

void SetupOptions::ApplyLanguage(int position) {
  languages_.selected = position;
  WriteOption(options_, "Options.fkIDLanguage", position + 1);
}

// Goes in two steps: the selected row of Language gives a name, and that name is the column of
// Local_Strings to read. A language must have been applied before, as the selection starts at -1.
std::string SetupOptions::Text(int id) const {
  const std::string language = Join(options_, "Language.Name").GetString(AtIndex(languages_.selected));
  return Join(options_, "Local_Strings." + language).GetString(id);
}
