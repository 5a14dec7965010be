/*
 * Recomputes the morale of the player's staff after an event and shares out the work that follows
 * from it. The event moves the base morale, current morale is rebuilt from base and bonus, and a
 * manager then lifts the two lowest. Only after that are capacities worked out, because they
 * depend on the final morale, and horses, paperwork and upkeep are set against them. Current
 * morale is rebuilt on each run, so the manager's lift does not pile up.
 */
#include "game/staff.h"

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_plan.h"
#include "game/people.h"

namespace {

constexpr float kDelighted = 90;
constexpr float kMiserable = 20;
constexpr float kWorrying = 25;

// Up to 5.
double DrawCheer() { return RandScaled(0.00015259); }

// Joy and gloom both spread.
double DrawContagion(double colleagueMorale, double stability) {
  if (colleagueMorale > kDelighted) return DrawCheer();
  // The threshold is drawn anew for each pair of colleagues. When it lies above a colleague's
  // morale of 10, a member with stability 50 loses 1 point.
  return kMiserable - RandScaled(0.000305185) > colleagueMorale ? -0.002 * colleagueMorale * stability : 0;
}

double MoraleAfterAWeek(double morale, double stability, bool likesTheManagement) {
  // Stability helps both ways. At morale 50 and stability 50 steadiness is 1.5, so a contented
  // member rises by 0.6 + 0.5 to 51.1, while another falls by 0.75 / 1.5 to 49.5.
  const double steadiness = stability * 0.01 + 1;
  return likesTheManagement ? morale + steadiness * Ratio(20, morale) + 0.5
                            : morale - Ratio(morale * 0.015, steadiness);
}

void PassAWeek(GameServer& server, const Keys& members) {
  constexpr int kWeeksBetweenChangesOfMind = 76;
  const StaffTable& staff = server.Joins().staff;
  const int style = server.Joins().info.managementStyle.Get();
  for (size_t i = 0; i < members.size(); ++i) {
    const int member = members[i];
    const double stability = staff.stability[member];
    // Kept before UpdateMorale overwrites the current value later in the same run.
    staff.previousMorale.Set(member, staff.morale[member]);

    double bonus = server.IsHorseInOwnerSlots(OwnerTask::Managing, member) ? 10 : 0;
    // Reads only members earlier in the list, whose base morale has already been moved on for this
    // week, so the order of the list affects the result.
    for (size_t before = 0; before < i; ++before) bonus += DrawContagion(staff.baseMorale[members[before]], stability);
    staff.moraleBonus.Set(member, bonus);

    const bool likesTheManagement = staff.preferredManagement[member] == style;
    staff.baseMorale.Set(member,
                         ClampToScale(MoraleAfterAWeek(staff.baseMorale[member], stability, likesTheManagement)));
    // One chance in 76; the 3 could be any number from 0 to 75 with the same odds.
    if (RandBelow(kWeeksBetweenChangesOfMind) == 3) staff.preferredManagement.Set(member, DrawManagementStyle());
  }
}

void ReactToEvent(GameServer& server, const Keys& members, MoraleEvent event, int leaver) {
  if (event == MoraleEvent::NewWeek) return PassAWeek(server, members);
  const StaffTable& staff = server.Joins().staff;
  for (const int member : members) {
    const auto shift = [&](double change) {
      staff.baseMorale.Set(member, ClampToScale(staff.baseMorale[member] + change));
    };
    if (event == MoraleEvent::Arrival) shift(DrawCheer());
    // A leaver with morale 80 costs a member of stability 50 8 points. The leaver's row must still
    // be readable when this event is reported.
    if (event == MoraleEvent::Departure) shift(-staff.morale[leaver] * staff.stability[member] * 0.002);
  }
}

void UpdateMorale(GameServer& server, const Keys& members, bool report) {
  const StaffTable& staff = server.Joins().staff;
  for (const int member : members) {
    const float morale = ClampToScale(staff.baseMorale[member] + staff.moraleBonus[member]);
    staff.morale.Set(member, morale);
    if (staff.type[member] == StaffType::Lad) UpdateLadSkills(staff, member);
    if (report && (morale > kDelighted || morale < kMiserable)) {
      const FormattedText text = morale > kDelighted ? FormattedText::StaffDelighted : FormattedText::StaffMiserable;
      InformOfName(server, InformationType::Staff, text, staff.name[member]);
    }
  }
}

void LetManagerEncourage(GameServer& server, const Keys& members, int manager, bool report) {
  const StaffTable& staff = server.Joins().staff;
  // Current morale is raised, not base morale, so the lift lasts until the next update. A manager
  // of capacity 2 gives 6 points.
  for (const int member : FirstOf(SortedBy(members, staff.morale), 2)) {
    staff.morale.Set(member, ClampToScale(staff.morale[member] + 3 * staff.baseCapacity[manager]));
  }
  if (!report) return;
  // Sorted afresh because the lift may have changed the order. The lowest come first, so the loop
  // can stop at the first member who is not worrying.
  for (const int member : SortedBy(members, staff.morale)) {
    if (staff.morale[member] >= kWorrying) break;
    InformOfName(server, InformationType::Staff, FormattedText::ManagerWarnsOfMorale, staff.name[member]);
  }
}

// Horses in training at home that have no lad, by who chooses their lad.
struct HorsesWithoutLad {
  int owners = 0;
  int trainers = 0;
};

HorsesWithoutLad ShareOutHorses(GameJoins& db) {
  HorsesWithoutLad withoutLad;
  for (const int horse : db.FilterHorses(kOwnHorses)) {
    const HorsePlan plan(db, horse);
    const bool inHouse = plan.Trainer() == TrainerType::OwnTrainer || plan.Trainer() == TrainerType::Owner;
    if (!inHouse || IsOutOfTraining(plan.ThisWeek())) continue;
    const int lad = db.planning.lad[plan.Settings()];
    // Each horse adds one to its lad's load, so the loads must be cleared before this runs.
    db.staff.workload.Add(lad, 1);
    if (lad == 0) ++(plan.Trainer() == TrainerType::Owner ? withoutLad.owners : withoutLad.trainers);
  }
  return withoutLad;
}

// The weekly plan gives the trainer's horses the lads who have time for them, so only those that no lad can take are
// left to outside help. Once the plan has run, every lad who could take one has.
int HorsesLeftWithoutLad(const StaffTable& staff, const Keys& members, const HorsesWithoutLad& withoutLad) {
  int places = 0;
  for (const int lad : Where(members, staff.type, StaffType::Lad)) {
    // Only whole places count: 1.7 spare gives one. An overloaded lad counts as 0, so he does not
    // use up the places of the others.
    places += static_cast<int>(std::max(0.0f, std::floor(staff.spareCapacity[lad])));
  }
  return withoutLad.owners + std::max(0, withoutLad.trainers - places);
}

void ShareOutWork(GameServer& server, const Keys& members) {
  GameJoins& db = server.Joins();
  const StaffTable& staff = db.staff;
  for (const int member : members) staff.workload.Set(member, 0);
  const HorsesWithoutLad withoutLad = ShareOutHorses(db);

  double paperwork = members.size() - Where(members, staff.type, StaffType::Secretary).size();
  double upkeep = db.players.upkeepCosts[kCareerPlayer];
  for (const int member : members) {
    const double capacity = MoraleFactor(staff.morale[member]) * staff.baseCapacity[member];
    switch (staff.type[member]) {
      // A lad's workload is the number of horses already counted for him, so it must not be
      // overwritten here.
      case StaffType::Lad: break;
      case StaffType::Secretary:
        staff.capacity.Set(member, std::trunc(capacity));
        // Secretaries are served in list order. With 8 units of paperwork, a capacity of 5.6 takes
        // 5 and leaves 3 for the next one.
        staff.workload.Set(member, std::trunc(std::min(capacity, paperwork)));
        paperwork -= staff.workload[member];
        break;
      case StaffType::Maintenance:
        staff.capacity.Set(member, std::round(capacity) * (server.SumUpkeepBonus() + 1));
        staff.workload.Set(member, std::min<double>(staff.capacity[member], upkeep));
        upkeep -= staff.workload[member];
        break;
      default:
        staff.capacity.Set(member, staff.baseCapacity[member]);
        staff.workload.Set(member, staff.baseCapacity[member]);
    }
    staff.spareCapacity.Set(member, staff.capacity[member] - staff.workload[member]);
  }
  // Has to follow the loop, which brings the lads' spare capacity up to date.
  db.players.horsesWithoutLad.Set(kCareerPlayer, HorsesLeftWithoutLad(staff, members, withoutLad));
  db.players.paperworkLeft.Set(kCareerPlayer, RoundToInt(paperwork));
  db.players.upkeepLeft.Set(kCareerPlayer, RoundToInt(upkeep));
}

}  // namespace

void UpdateLadSkills(const StaffTable& staff, int lad) {
  // Morale of 50 is neutral: 70 adds 10 to each skill and 30 takes 10 away. Working from the base
  // skills keeps repeated calls from adding up.
  const double shift = (staff.baseMorale[lad] + staff.moraleBonus[lad] - 50) * 0.5;
  for (int skill = 0; skill < staff.skills.size(); ++skill) {
    staff.skills[skill].Set(lad, ClampToScale(staff.baseSkills.Get(lad, skill) + shift));
  }
}

void GameServer::UpdateStaffOccupationAndMorale(MoraleEvent event, int member) {
  const Keys members = db_.FilterStaffByPlayer(kCareerPlayer);
  // The planning code calls this again and again with no event, so only the weekly run sends
  // messages.
  const bool report = event == MoraleEvent::NewWeek;
  ReactToEvent(*this, members, event, member);
  UpdateMorale(*this, members, report);
  if (const int manager = FindStaffMember(db_, StaffType::Manager)) {
    LetManagerEncourage(*this, members, manager, report);
  }
  ShareOutWork(*this, members);
}
