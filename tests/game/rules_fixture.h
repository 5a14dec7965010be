/*
 * Builds small, known game states for tests of the rules by writing straight into the tables of
 * the inherited game. The helpers that add something return its row or plot, so calls can be
 * chained: AddOwnHorse takes the row from AddHorse, then buys the horse and plans its week. The
 * readers at the end look results up in the same tables.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/random.h"
#include "game/common_rules.h"
#include "game/horse_plan.h"
#include "tests/support/game_fixture.h"

// The career's tables before any world is made: no horses, no jockeys, no buildings and only the player's stable.
class RulesTest : public testing::Test, public TestGame {
 protected:
  // A three-year-old filly of middling abilities.
  int AddHorse(int stable = 0) {
    const int horse = server.CreateHorse(3, Breed::Gallop, 2);
    for (const Field<float>* ability :
         {&horses.power, &horses.endurance, &horses.acceleration, &horses.resistance, &horses.transmission}) {
      ability->Set(horse, 50);
    }
    horses.stable.Set(horse, stable);
    horses.sex.Set(horse, Sex::Female);
    horses.weeksSinceBirthday.Set(horse, 0);
    horses.discipline.Set(horse, 60);
    horses.form.Set(horse, 80);
    horses.strain.Set(horse, 30);
    horses.currentEndurance.Set(horse, 40);
    horses.technique.Set(horse, 20);
    horses.adaptability.Set(horse, 20);
    horses.knowledge.Set(horse, 3);
    for (const Field<int>& ration : horses.preferredRations) ration.Set(horse, 2);
    return horse;
  }

  // The same, fed as she likes.
  int AddOwnHorse(TrainerType trainer = TrainerType::Owner) {
    const int horse = AddHorse();
    server.BuyHorse(horse);
    db.planning.trainer.Set(HorsePlan(db, horse).Settings(), trainer);
    HorsePlan(db, horse).SetThisWeek(Activity::Rest);
    return horse;
  }

  // Base and current capacity start out equal.
  int Hire(StaffType type, int capacity, int salary = 0) {
    const int member = server.CreateStaffMember(type);
    db.staff.player.Set(member, kCareerPlayer);
    db.staff.salary.Set(member, salary);
    db.staff.baseMorale.Set(member, 50);
    db.staff.baseCapacity.Set(member, capacity);
    db.staff.capacity.Set(member, capacity);
    return member;
  }

  // Returns the plot.
  int Build(BuildingType type) {
    // Building 0 marks an empty plot, and the first empty one of the type is taken. There must be
    // one left, since front() on an empty result is undefined.
    const int plot = Where(Where(db.plots.All(), db.plots.type, type), db.plots.building, 0).front();
    db.plots.building.Set(plot, db.plots.firstLevel[plot]);
    return plot;
  }

  // Returns the agenda's row.
  int EnterForRace(int horse, int week) {
    // Each call adds a race of its own, so two horses entered for the same week still run in
    // different races.
    const int race = db.calendar.Add();
    db.calendar.week.Set(race, week);
    const int row = db.agenda.Add();
    db.agenda.type.Set(row, EventType::Race);
    db.agenda.event.Set(row, race);
    db.agenda.horse.Set(row, horse);
    return row;
  }

  Keys Informations(FormattedText text) const { return Where(db.informations.All(), db.informations.text, text); }
  int Treasury() const { return db.players.treasury[kCareerPlayer]; }

  // Fields can be set through this const reference because their Set works on const fields.
  const HorseTable& horses = db.horses;
};
