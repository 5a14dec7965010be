/*
 * Creates jockeys and staff with drawn names, abilities and pay. Each creator adds the row first
 * and then fills it through its key. For staff the type decides how capacity and basic salary are
 * drawn, and a bargaining factor then shifts the salary. Jockey pay has a formula of its own,
 * which the rankings use again when they rate jockeys.
 */
#include "game/people.h"

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/staff.h"

namespace {

struct Terms {
  int capacity = 0;
  double salary = 0;
};

Terms DrawLadTerms(const StaffTable& staff, int lad) {
  const int horses = RandFromTo(2, 6);
  staff.baseSkills.Reset(lad, staff.skills.size());
  double skillSum = 0;
  for (int skill = 0; skill < staff.skills.size(); ++skill) {
    staff.baseSkills.Set(lad, skill, RandScaled(0.00305185));
    skillSum += staff.baseSkills.Get(lad, skill);
  }
  UpdateLadSkills(staff, lad);
  // A lad for 4 horses whose skills add up to 80 costs (1 + 1) * 4 * 20 + 5 = 165.
  return {horses, (0.0125 * skillSum + 1) * horses * 20 + 5};
}

Terms DrawTerms(const StaffTable& staff, int member, StaffType type) {
  if (type == StaffType::Lad) return DrawLadTerms(staff, member);
  if (type == StaffType::Secretary) {
    const int paperwork = RandFromTo(4, 6);
    // Pay follows capacity: 4 gives 250 and 6 gives 450.
    return {paperwork, (paperwork - 2) * 100.0 + 50};
  }
  if (type == StaffType::Maintenance) {
    const int upkeep = RandFromTo(250, 450);
    return {upkeep, (upkeep - 90) * 1.11 + 50};
  }
  // Other types get neither capacity nor salary.
  return {};
}

}  // namespace

int ComputeJockeySalary(double renown, double experience) {
  // Renown and experience that add up to 100 give 0.125 * 10025 + 75, about 1328, and 200 gives
  // 10100. The draw comes on top, and the result is a multiple of ten.
  const double salary = std::pow((renown + experience) * 0.005, 3) * 10025 + 75;
  return ToInt(10 * std::round(RandWithinATenth() * salary * 0.1));
}

int DrawManagementStyle() { return RandFromTo(1, 4); }

std::string GameServer::MakeHumanName() {
  constexpr int kNames = 99;
  // Both name tables need rows 1 to 99. The two halves are drawn apart, so full names can repeat.
  const std::string firstName = db_.humanNames.firstName[RandFromTo(1, kNames)];
  return firstName + ' ' + db_.humanNames.lastName[RandFromTo(1, kNames)];
}

int GameServer::CreateJockey(int level, bool rich, bool filler) {
  const JockeyTable& jockeys = db_.jockeys;
  const int jockey = jockeys.Add();
  // Ready-made names are used up from the front, as each row is deleted once its name is taken.
  // After that names are drawn.
  const int readyMadeName = db_.jockeyNames.KeyAt(0);
  jockeys.name.Set(jockey, readyMadeName != 0 ? db_.jockeyNames.value[readyMadeName] : MakeHumanName());
  db_.jockeyNames.Delete(readyMadeName);

  const double lowest = 10 * (level - 1) + 30;
  const double experience = RandUnit() * 29 + lowest;
  const double lucidity = RandUnit() * 29 + lowest;
  jockeys.experience.Set(jockey, experience);
  jockeys.lucidity.Set(jockey, lucidity);
  jockeys.temperament.Set(jockey, RandTrait());
  if (rich) {
    jockeys.gains.Set(jockey, RandFromTo(50000, 100000));
    jockeys.seasonGains.Set(jockey, jockeys.gains[jockey]);
  } else {
    // The level has to be at least 1. Then the weighted mean is 30 or more, and the base of the
    // fractional power stays positive.
    jockeys.gains.Set(jockey, ToInt(std::pow((2 * experience + lucidity) / 3 - 25, 3.5) * level + 100000));
  }
  jockeys.renown.Set(jockey, 50);
  jockeys.salary.Set(jockey, ComputeJockeySalary(100, experience));
  jockeys.filler.Set(jockey, filler);
  return jockey;
}

int GameServer::CreateStaffMember(StaffType type) {
  const StaffTable& staff = db_.staff;
  const int member = staff.Add();
  staff.type.Set(member, type);
  staff.name.Set(member, MakeHumanName());
  staff.stability.Set(member, RandScaled(0.00244148, 10));
  // One draw serves all three morale fields, so a new member shows no change of morale.
  const double morale = RandScaled(0.00061037, 40);
  staff.baseMorale.Set(member, morale);
  staff.morale.Set(member, morale);
  staff.previousMorale.Set(member, morale);
  staff.preferredManagement.Set(member, DrawManagementStyle());

  const double bargaining = RandScaled(0.0000030518, 0.95);
  const Terms terms = DrawTerms(staff, member, type);
  staff.salary.Set(member, ToInt(bargaining * terms.salary));
  staff.baseCapacity.Set(member, terms.capacity);
  staff.capacity.Set(member, terms.capacity);
  return member;
}
