/*
 * Builds the tables that tell which animation clip plays for each entry, with one set for each
 * style of race. A set holds the table of the horse's body, then that of its rider or driver, then
 * a third that is filled only in harness. Small helpers make the three gaits and lay them over a
 * table of further clips, so shared clips are written once.
 */
#include "race/view/clip_tables.h"

#include <initializer_list>
#include <utility>

namespace {

// The base table is taken by value, so the caller's copy stays as it was. Listed entries replace
// those of the base, and the rest keep what the base had.
ClipTable Table(std::initializer_list<std::pair<ClipEntry, ClipInfo>> entries, ClipTable table = {}) {
  for (const auto& [entry, info] : entries) table[entry] = info;
  return table;
}

// Two strides at each of three speeds.
ClipTable BodyGaits(std::string_view slow, std::string_view normal, std::string_view fast, float slowSpeed,
                    const ClipTable& rest = {}) {
  // The reference speeds climb in steps of 2: a slow speed of 8 gives 8, 10 and 12.
  return Table({{kClipSlow, {.name = slow, .referenceSpeed = slowSpeed}},
                {kClipNormal, {.name = normal, .referenceSpeed = slowSpeed + 2}},
                {kClipFast, {.name = fast, .referenceSpeed = slowSpeed + 4}}},
               rest);
}

// One stride of what the horse carries or draws.
ClipTable CarriedGaits(std::string_view slow, std::string_view normal, std::string_view fast,
                       const ClipTable& rest = {}) {
  return Table({{kClipSlow, {slow, 12}}, {kClipNormal, {normal, 12}}, {kClipFast, {fast, 12}}}, rest);
}

ClipTables HarnessTrotTables() {
  const ClipTable driving = Table({{kClipWhip, {"TrotCravache1"}},
                                   {kClipVictoryA, {"TrotVictoireA", 36, 12}},
                                   {kClipVictoryB, {"TrotVictoireB", 36, 12}}});
  return {BodyGaits("TrotLent", "TrotNormal", "TrotRapide", 8),
          CarriedGaits("TrotLent", "TrotLent", "TrotLent", driving),
          CarriedGaits("TrotLent", "TrotNormal", "TrotRapide")};
}

ClipTables MountedTrotTables() {
  const ClipTable riding = Table({{kClipWhip, {"MonteCravache1"}},
                                  {kClipVictoryA, {"MonteVictoireA", 36, 12}},
                                  {kClipVictoryB, {"MonteVictoireB", 24, 12}}});
  return {BodyGaits("MonteLent", "MonteNormal", "MonteRapide", 8),
          CarriedGaits("MonteLent", "MonteNormal", "MonteRapide", riding), ClipTable()};
}

ClipTables GallopTables() {
  // These go into both the horse's table and the rider's, so the two play clips of the same name
  // and numbers when they wait, jump or stumble.
  const ClipTable together = Table({{kClipHeldPose, {"GalopAttenteH", 1, 1}},
                                    {kClipWaitingA, {"GalopAttenteH", 48, 12}},
                                    {kClipWaitingB, {"GalopAttenteI", 48, 12}},
                                    {kClipJump, {"GalopSautNormal", 21}},
                                    {kClipStumble, {"GalopMiChute", 21}}});
  const ClipTable riding = Table({{kClipWhip, {"GalopCravache1"}},
                                  {kClipVictoryA, {"GalopVictoireA", 48, 12}},
                                  {kClipVictoryB, {"GalopVictoireB", 24, 12}}},
                                 together);
  return {BodyGaits("GalopLent", "GalopNormal", "GalopRapide", 10, together),
          CarriedGaits("GalopLent", "GalopNormal", "GalopRapide", riding), ClipTable()};
}

}  // namespace

ClipTables ClipTablesOf(RaceType type) {
  switch (type) {
    case RaceType::HarnessTrot: return HarnessTrotTables();
    case RaceType::MountedTrot: return MountedTrotTables();
    // Takes in the flat and obstacle races, which share one set.
    default: return GallopTables();
  }
}
