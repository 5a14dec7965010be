/*
 * Checks the rules that change a horse from week to week: care, feeding, shoeing, injury,
 * breeding, retirement, valuation and the trainer's planning. The tests write a horse's fields
 * directly, call one rule on the server, and read the result back from the tables and from the
 * messages in informations. Where a rule needs another to have run first, the order of calls is
 * part of the test, as when the head lad prepares the horses before they are cared for. Many
 * expected figures are exact, so they depend on the values that the fixture gives a new horse.
 */
#include "game/horse_care.h"
#include "game/horse_life.h"
#include "tests/game/rules_fixture.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

namespace {

using Horses = RulesTest;

TEST_F(Horses, TheViewsFollowTheirFiltersAndTheBinding) {
  const int atHome = AddHorse(kPlayerStable);
  const int boarder = AddHorse(kPlayerStable);
  const int retired = AddHorse(kPlayerStable);
  const int ownerless = AddHorse();
  // The three horses of the player's stable differ in one respect each, so that every view below
  // can tell them apart.
  horses.boardingWeeks.Set(boarder, 3);
  horses.status.Set(retired, HorseStatus::Retired);
  horses.gains.Set(atHome, 0);
  horses.scratchScore.Set(atHome, 0);

  // The retired horse is missing even from the widest view, while the boarder and the ownerless
  // horse are in it.
  EXPECT_THAT(db.FilterHorses(kEveryHorse), ElementsAre(atHome, boarder, ownerless));
  EXPECT_THAT(db.FilterHorses({.boarding = Boarding::Only}), ElementsAre(boarder));
  EXPECT_THAT(db.FilterHorses({.boarding = Boarding::Included, .scored = true}), ElementsAre(boarder));
  // The two bounds treat equality differently: gains of exactly 0 pass gainsAbove 0, while an age
  // of 3 does not pass ageAbove 3.
  EXPECT_THAT(db.FilterHorses({.gainsAbove = 0}), ElementsAre(atHome));
  EXPECT_THAT(db.FilterHorses({.ageAbove = 3}), IsEmpty());
  db.ResetHorseFilter();
  EXPECT_THAT(db.ApplyHorseFilter(), ElementsAre(atHome));
  // The filter also decides which rows the subset table holds, not just the keys that are
  // returned.
  EXPECT_EQ(databases.GetTable(databases.FindDatabase("Subset Chevaux"), 0)->GetNumRows(), 1);

  server.CreateClientJoins(handle);
  // Nine databases of joins stand beside the two others. Releasing must take away those nine and
  // leave the two.
  EXPECT_EQ(databases.GetNumActiveDatabases(), 2 + 9);
  db.ReleaseGameDatabase();
  EXPECT_EQ(databases.GetNumActiveDatabases(), 2);
  // Once the binding is gone, a field reads as 0 instead of reaching into the old table.
  EXPECT_EQ(horses.power[atHome], 0);
}

// The scripts give kAnyValue for a condition that they leave open, to any filter.
TEST_F(Horses, AnyValueLeavesEachFiltersConditionOpen) {
  const int filly = AddOwnHorse();
  const int colt = AddHorse(kPlayerStable);
  // The colt differs from the filly in sex and breed, so a filter that took kAnyValue literally
  // would lose at least one of them.
  horses.sex.Set(colt, Sex::Male);
  horses.breed.Set(colt, Breed::Trot);
  const int race = db.calendar.Add();
  db.calendar.type.Set(race, EventType::Race);
  const int entry = server.AddRaceEntry(race, filly, server.CreateJockey(3, false, false), false);
  const int member = Hire(StaffType::Lad, 10);
  const int name = db.horseNames.Add();
  const int comment = db.jockeyComments.Add();
  const Keys parts = db.nameParts.All();
  // Without rows, the comparison of name parts below would hold between two empty lists and prove
  // nothing.
  ASSERT_FALSE(parts.empty());

  constexpr int kAny = kAnyValue;
  // The value is no enumerator of these types, so it has to be cast to pass through the typed
  // parameters.
  constexpr auto kAnySex = static_cast<Sex>(kAny);
  constexpr auto kAnyBreed = static_cast<Breed>(kAny);
  // Only the filly has a plan, since AddHorse gives the colt none. The rows of one horse are
  // therefore all there are.
  EXPECT_THAT(db.FilterPlanningByHorse(kAny), SizeIs(kPlanningWeeks));
  EXPECT_THAT(db.FilterStaffByPlayer(kAny), Contains(member));
  EXPECT_THAT(db.FilterEntriesByRace(kAny), ElementsAre(entry));
  EXPECT_THAT(
      db.FilterCalendar({.type = EventType::Race, .week = kAny, .breed = kAnyBreed, .group = kAny, .meeting = kAny}),
      Contains(race));
  EXPECT_THAT(db.FilterHorses({.level = kAny,
                               .breed = kAnyBreed,
                               .sex = kAnySex,
                               .stable = kAny,
                               .sire = kAny,
                               .dam = kAny,
                               .notOfStable = kAny,
                               .gainsAbove = kAny,
                               .gainsBelow = kAny,
                               .ageAbove = kAny,
                               .ageBelow = kAny,
                               .weeksSinceRaceAbove = kAny}),
              ElementsAre(filly, colt));
  EXPECT_EQ(db.FilterNameParts(kAnySex, kAny, kAny), parts);
  EXPECT_THAT(db.FilterJockeyComments({kAny, kAny, kAny}, static_cast<RaceOutcome>(kAny)), Contains(comment));
  EXPECT_THAT(db.FilterHorseNames(kAny, kAnyBreed, kAnySex), Contains(name));
}

TEST_F(Horses, AWeekOfEachActivity) {
  using enum Activity;
  const struct {
    Activity activity;
    // Ill and InFoal leave all four values as they were, so their rows also show where a horse
    // starts: form 80, strain 30, current endurance 40 and resistance 50.
    float form, strain, currentEndurance, resistance;
    float ability = 0;
    // Null for the activities whose effect on an ability is not checked here.
    const Field<float>* trained = nullptr;
  } kWeeks[] = {
      {Lesson, 79.6554, 30.6063, 41.5, 50},
      {LightWork, 67.3643, 30.6063, 43.2, 49.6},
      {Rest, 77.5826, 15.75, 40, 50},
      {ReturnToForm, 93.2375, 30.1743, 43, 50},
      {MaintenanceCanter, 86.144, 24.66, 39.0909, 50},
      {SpeedCanter, 79.4257, 31.2126, 41.5, 49.8, 50.4725, &horses.power},
      {EnduranceCanter, 79.1959, 30.9094, 41.5709, 50, 50.4725, &horses.endurance},
      {AccelerationCanter, 79.3108, 30.7579, 41.5, 50, 50.6075, &horses.acceleration},
      {BehaviourWork, 79.4257, 30.7579, 41.5, 50, 22.7, &horses.adaptability},
      {TechniqueWork, 79.5405, 30.7579, 41.5, 50, 23.375, &horses.technique},
      {Ill, 80, 30, 40, 50},
      {Injured, 77.5826, 15.75, 40, 50},
      {InFoal, 80, 30, 40, 50},
  };
  for (const auto& week : kWeeks) {
    SCOPED_TRACE(CodeOf(week.activity));
    // A new horse for each activity, so that no week builds on the one before.
    const int horse = AddOwnHorse();
    horses.pregnant.Set(horse, true);  // which keeps illness away
    HorsePlan(db, horse).SetThisWeek(week.activity);
    CareForHorse(server, horse, false);
    EXPECT_NEAR(horses.form[horse], week.form, 0.001);
    EXPECT_NEAR(horses.strain[horse], week.strain, 0.001);
    EXPECT_NEAR(horses.currentEndurance[horse], week.currentEndurance, 0.001);
    EXPECT_NEAR(horses.resistance[horse], week.resistance, 0.001);
    if (week.trained) {
      EXPECT_NEAR((*week.trained)[horse], week.ability, 0.001);
    }
    // The comparison is with a bool, so it asks for 1 after a lesson and for 0 after anything
    // else.
    EXPECT_EQ(horses.lessonsTaken[horse], week.activity == Lesson);
  }
}

TEST_F(Horses, GallopsHelpUnlessItRainsAndNoAbilityRunsFarAhead) {
  // The building is reached through the plot that Build returns, and the bonus is set on the
  // building, not on the plot.
  db.buildings.trainingBonus.Set(db.plots.building[Build(BuildingType::Gallops)], 0.3);
  const auto gainOf = [&](float power) {
    // Each call takes a fresh horse, so the gain depends on the given power, the bonus and the
    // rain alone.
    const int horse = AddOwnHorse();
    horses.power.Set(horse, power);
    HorsePlan(db, horse).SetThisWeek(Activity::SpeedCanter);
    CareForHorse(server, horse, false);
    return horses.power[horse] - power;
  };
  // The bonus adds 0.3 to a factor of 1.5, which gives 0.567. In the rain the factor falls back to
  // 1.5 and the gain to 0.4725.
  EXPECT_NEAR(gainOf(62), 0.315 * 1.8, 0.001);
  db.info.rain.Set(true);
  EXPECT_NEAR(gainOf(62), 0.315 * 1.5, 0.001);
  // The limit lies between 62 and 62.5. Beyond it the horse gains nothing at all, and the player
  // gets one message.
  EXPECT_EQ(gainOf(62.5), 0);
  EXPECT_THAT(Informations(FormattedText::TrainingUnbalanced), SizeIs(1));
}

TEST_F(Horses, TheHeadLadCallsTheVetWhoMendsTheWorstRation) {
  // An index into the rations, which count from 0. The feeds count from 1, so the same feed is row
  // 6 there.
  constexpr int kOats = 5;
  const int horse = AddOwnHorse();
  horses.rations[0].Set(horse, 3);
  horses.rations[kOats].Set(horse, 4);
  const int effects[] = {-6, -1, 0, 5, 6};
  for (int aspect = 0; aspect < 5; ++aspect) {
    // The first feed has no effect on any aspect, so only the oats can be to blame for a bad diet.
    db.feeds.effects[aspect].Set(1, 0);
    db.feeds.effects[aspect].Set(kOats + 1, effects[aspect]);
  }
  Hire(StaffType::HeadLad, 7);
  // This has to precede the care, because the vet whom the head lad sends for does his work there.
  LetHeadLadPrepareHorses(server);
  CareForHorse(server, horse, false);

  // The five verdicts are 1, 7, 13, 19 and 25: each aspect has six codes of its own, so a verdict
  // also tells which aspect it concerns.
  for (int aspect = 0; aspect < 5; ++aspect) EXPECT_EQ(horses.dietVerdicts[aspect][horse], 1 + 6 * aspect);
  EXPECT_EQ(horses.advisedFeed[horse], kOats + 1);
  // The advice counts from 1 and the stored ration from 0, so an advised 3 is the 2 that the next
  // line finds in place of the former 4.
  EXPECT_EQ(horses.advisedRation[horse], 3);
  EXPECT_EQ(horses.rations[kOats][horse], 2);
  EXPECT_EQ(horses.rations[0][horse], 3);
  EXPECT_EQ(horses.weeksUntilVet[horse], 25);
  EXPECT_THAT(Informations(FormattedText::VetChangesRation), SizeIs(1));
}

// The better organised the head lad, the more often he sends for the farrier, to a horse in work whose shoes are worn.
TEST_F(Horses, TheHeadLadSendsForTheFarrierAsOftenAsHisOrganisationAllows) {
  const int horse = AddOwnHorse();
  const int headLad = Hire(StaffType::HeadLad, 0);
  const auto weeksCalled = [&](Activity activity, float organisation, float hoofQuality) {
    HorsePlan(db, horse).SetThisWeek(activity);
    // The organisation of a head lad is kept in baseCapacity, so changing it there saves hiring
    // another one for each case.
    db.staff.baseCapacity.Set(headLad, organisation);
    horses.hoofQuality.Set(horse, hoofQuality);
    std::vector<int> weeks;
    for (int week = 0; week < 8; ++week) {
      db.info.week.Set(week);
      // Cleared every week, since a call left over from the week before would be counted again.
      horses.farrierCalled.Set(horse, false);
      LetHeadLadPrepareHorses(server);
      if (horses.farrierCalled[horse]) weeks.push_back(week);
    }
    return weeks;
  };
  // An organisation of 0 gives a call every fourth week, 1.4 every third and 3 every week. All of
  // them start from week 0.
  EXPECT_THAT(weeksCalled(Activity::SpeedCanter, 0, 0), ElementsAre(0, 4));
  EXPECT_THAT(weeksCalled(Activity::Lesson, 1.4f, 0), ElementsAre(0, 3, 6));
  EXPECT_THAT(weeksCalled(Activity::SpeedCanter, 3, 0), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(weeksCalled(Activity::SpeedCanter, 3, 0.5f), IsEmpty());
  // Even the best organisation and the worst hooves bring no farrier to a horse that does not
  // work.
  for (const Activity idle : {Activity::Rest, Activity::Ill, Activity::Injured, Activity::InFoal}) {
    EXPECT_THAT(weeksCalled(idle, 3, 0), IsEmpty()) << CodeOf(idle);
  }
}

TEST_F(Horses, AnInjuryBlocksThePlanAndCancelsTheRacesWithinIt) {
  const int horse = AddOwnHorse();
  // Late in the year, so that the injury runs into the next one. Fifteen weeks from week 48 is
  // week 63, which is week 11 of the new year.
  db.info.week.Set(48);
  db.info.planningOffset.Set(65);
  db.outsideStaff.injurySkill.Set(horses.vet[horse], 0);
  horses.strain.Set(horse, 60);
  const HorsePlan plan(db, horse);
  plan.SetThisWeek(Activity::InFoal);  // which leaves the strain as it is
  // The race is read at once, because the agenda row that names it is deleted when the horse is
  // withdrawn.
  const int withinRace = db.agenda.event[EnterForRace(horse, 11)];
  // Week 12 is sixteen weeks away, the first week after the injury, so this entry has to survive.
  const int later = EnterForRace(horse, 12);
  CareForHorse(server, horse, false);

  EXPECT_EQ(horses.weeksInjured[horse], 15);
  EXPECT_EQ(horses.medicalCosts[horse], db.outsideStaff.fee[horses.vet[horse]] + 1400);
  // The fifteenth week ahead is still blocked and the sixteenth is free, which matches the two
  // races.
  EXPECT_EQ(db.planning.activity[plan.Week(15)], Activity::Injured);
  EXPECT_EQ(db.planning.activity[plan.Week(16)], Activity::Rest);
  EXPECT_THAT(db.agenda.All(), ElementsAre(later));
  // The message of the injury is followed by one for each race given up.
  const Keys messages = db.informations.All();
  // Asserted, because the lines below index both messages.
  ASSERT_THAT(messages, SizeIs(2));
  EXPECT_EQ(db.informations.text[messages[0]], FormattedText::HorseInjured);
  EXPECT_EQ(db.informations.text[messages[1]], FormattedText::EntryWithdrawn);
  EXPECT_EQ(db.informations.horse[messages[1]], horse);
  EXPECT_EQ(db.informations.number[messages[1]], withinRace);
}

TEST_F(Horses, AFoalIsBornAfter48WeeksEvenIfItsSireHasRetired) {
  const int dam = AddOwnHorse();
  const int sire = AddHorse();
  horses.initialPower.Set(dam, 50);
  horses.initialPower.Set(sire, 80);
  horses.power.Set(sire, 100);
  const int early = EnterForRace(dam, 12);
  EnterForRace(dam, 13);
  const int foal = server.CreateFoal(dam, sire);
  // The expected mean is 0.7 * 50 + 0.3 * 81 = 59.3, and chance may move it by a tenth, from about
  // 53.4 to 65.2. The sire counts as slightly more than its initial 80.
  EXPECT_THAT(horses.power[foal] / (0.7 * 50 + 0.3 * 81), AllOf(Ge(0.9), Le(1.1001)));
  // The mating itself strikes the race of week 13, from which on the dam is heavily pregnant, and
  // keeps the one of week 12.
  EXPECT_THAT(db.agenda.All(), ElementsAre(early));
  // A sire that does not exist gives no foal, and the result is 0.
  EXPECT_EQ(server.CreateFoal(dam, 999), 0);

  // Retired only after the mating, so that the birth must manage with a sire that the usual views
  // leave out.
  horses.status.Set(sire, HorseStatus::Retired);
  for (int week = 1; week <= 48; ++week) {
    // Checked before each turn, so the birth may fall only in the 48th.
    ASSERT_EQ(horses.age[foal], kUnbornAge);
    server.NextWeek();
    // True after turns 13 to 47. The birth in turn 48 ends it.
    ASSERT_EQ(horses.heavilyPregnant[dam], week >= 13 && week < 48);
  }
  EXPECT_EQ(horses.age[foal], 0);
  EXPECT_EQ(horses.stable[foal], kPlayerStable);
  EXPECT_EQ(horses.sire[foal], sire);
  EXPECT_FALSE(horses.pregnant[dam]);
  EXPECT_THAT(Informations(FormattedText::FoalBorn), SizeIs(1));
}

TEST_F(Horses, ARetiringHorseIsReplacedAndLeavesNoTrace) {
  const int abroad = db.stables.Add();
  // The veteran belongs to the national stable, but its replacement is expected in the other one.
  const int national = db.stables.Add();
  db.stables.national.Set(national, true);
  const int veteran = AddHorse(national);
  const int youngster = AddHorse(national);
  horses.age.Set(veteran, 10);
  // Gives the veteran a descendant, whose reference must be cleared once the row is gone.
  horses.dam.Set(youngster, veteran);
  for (const Field<float>* ability : {&horses.initialPower, &horses.initialEndurance, &horses.initialAcceleration})
    ability->Set(veteran, 79);
  db.info.week.Set(51);
  // The horses have to grow a year older before the retirements, which go by the new age.
  AdvanceHorses(server);
  RetireHorses(server);

  ASSERT_THAT(horses.All(), SizeIs(2));
  // The veteran's row is deleted and the new horse comes last. The size is asserted first, as
  // back() needs a row.
  const int replacement = horses.All().back();
  EXPECT_EQ(horses.age[youngster], 4);
  EXPECT_EQ(horses.dam[youngster], 0);
  EXPECT_EQ(horses.age[replacement], 2);
  EXPECT_EQ(horses.gains[replacement], 0);
  // Close to the veteran's initial 79, so the new horse takes over its class.
  EXPECT_GE(horses.power[replacement], 78);
  EXPECT_EQ(horses.stable[replacement], abroad);
  EXPECT_THAT(Where(db.news.All(), db.news.type, NewsType::Retirement), SizeIs(1));
}

TEST_F(Horses, PreferencesAreRevealedAtKnowledge7To9) {
  // One call reveals every preference due by then: one at 7, two at 8, three at 9. At 10 it
  // reveals nothing, so the call must not wait until the knowledge is complete.
  for (const auto& [knowledge, revealed] : {std::pair{6, 0}, {7, 1}, {8, 2}, {9, 3}, {10, 0}}) {
    const int horse = horses.Add();
    for (const Field<int>* wish : {&horses.preferredCompanion, &horses.preferredBlinkers, &horses.preferredEarplugs})
      wish->Set(horse, 1);
    horses.knowledge.Set(horse, knowledge);
    server.RevealPreferences(horse);
    EXPECT_EQ(horses.companion[horse] + horses.blinkers[horse] + horses.earplugs[horse], revealed) << knowledge;
  }
}

TEST_F(Horses, Values) {
  const struct {
    // The level that sets the price can differ from the horse's own: with an ability of 89, the
    // horse of level 1 is priced at level 5.
    int age, ability, initialAbility, level, races, wins, thirds, gains, seasonGains, pricedAtLevel, value;
  } kHorses[] = {{3, 50, 46, 1, 0, 0, 0, 0, 0, 2, 33402},
                 {6, 50, 46, 3, 10, 2, 4, 300000, 50000, 3, 31355},
                 {4, 89, 89, 1, 0, 0, 0, 0, 0, 5, 32741}};
  for (const auto& example : kHorses) {
    const Field<int>& prices = example.age <= 4 ? db.horsePrices.youngGallop : db.horsePrices.olderGallop;
    // Each level has two rows, the lower price and then the upper. Level 2 uses rows 3 and 4.
    prices.Set(2 * example.pricedAtLevel - 1, 20000);
    prices.Set(2 * example.pricedAtLevel, 60000);
    db.purses.highest.Set(example.pricedAtLevel, 100000);
    const int horse = AddHorse();
    for (const Field<float>* ability : {&horses.power, &horses.endurance, &horses.acceleration})
      ability->Set(horse, example.ability);
    for (const Field<float>* ability : {&horses.initialPower, &horses.initialEndurance, &horses.initialAcceleration}) {
      ability->Set(horse, example.initialAbility);
    }
    for (const Field<int>& count : horses.placeCounts) count.Set(horse, 0);
    // The counts start with the wins at index 0, so the thirds are at index 2.
    horses.placeCounts[0].Set(horse, example.wins);
    horses.placeCounts[2].Set(horse, example.thirds);
    horses.racesRun.Set(horse, example.races);
    horses.age.Set(horse, example.age);
    horses.level.Set(horse, example.level);
    horses.gains.Set(horse, example.gains);
    horses.seasonGains.Set(horse, example.seasonGains);

    SeedRandom(5);
    const double demand = 1 + Rand() * 0.0000015259;
    // Seeded again, so that the estimate draws the very number from which demand was worked out.
    SeedRandom(5);
    // The value is cut down to a multiple of ten: without any extra demand, 33402 would become
    // 33400.
    EXPECT_EQ(server.EstimateHorseValue(horse), ToInt(example.value * demand) / 10 * 10);

    // A horse without resistance or endurance must still get a price within the bounds, and a foal
    // of age 0 is worth nothing.
    horses.resistance.Set(horse, 0);
    horses.endurance.Set(horse, 0);
    EXPECT_THAT(server.EstimateHorseValue(horse), AllOf(Ge(0), Le(1000000)));
    horses.age.Set(horse, 0);
    EXPECT_EQ(server.EstimateHorseValue(horse), 0);
  }
}

TEST_F(Horses, TheTrainerPutsARaceBeforeRecoveryAndRecoveryBeforeWork) {
  const int horse = AddOwnHorse(TrainerType::OwnTrainer);
  const HorsePlan plan(db, horse);
  const int lad = Hire(StaffType::Lad, 1);
  // All calls share one horse and its plan, so each starts from the decision that the one before
  // has left.
  const auto planned = [&](float strain, float form) {
    horses.strain.Set(horse, strain);
    horses.form.Set(horse, form);
    server.PlanStaffTraining();
    return plan.ThisWeek();
  };
  EXPECT_EQ(planned(46, 70), Activity::Rest);
  EXPECT_EQ(planned(3, 70), Activity::Rest);
  EXPECT_EQ(planned(1, 70), Activity::ReturnToForm);
  EXPECT_EQ(db.planning.lad[plan.Settings()], lad);
  EXPECT_EQ(planned(1, 90), Activity::ReturnToForm);
  // He is fully occupied, but by this very horse.
  EXPECT_EQ(db.planning.lad[plan.Settings()], lad);
  // The trainer draws the work, so any lesson or training from SpeedCanter upwards will do.
  EXPECT_THAT(planned(1, 91), testing::AnyOf(Activity::Lesson, Ge(Activity::SpeedCanter)));

  // With a race ahead, the strain of 46 that led to rest above now gives way to getting the horse
  // into form.
  db.agenda.restWeeks.Set(EnterForRace(horse, 2), 2);
  EXPECT_EQ(planned(46, 91), Activity::ReturnToForm);
  // Illness stands above all of it: the trainer leaves the plan alone, and the horse takes up no
  // lad.
  plan.SetThisWeek(Activity::Ill);
  EXPECT_EQ(planned(46, 91), Activity::Ill);
  EXPECT_EQ(db.planning.lad[plan.Settings()], 0);
}

// Getting ready for a race is in-house work like any other: the lad who is free takes it, and no outside lad is paid.
TEST_F(Horses, AHorseThatRacesSoonKeepsALad) {
  // Room for exactly two, so both horses can be served only if the racer counts as one of his.
  const int lad = Hire(StaffType::Lad, 2);
  const int racer = AddOwnHorse(TrainerType::OwnTrainer);
  const int other = AddOwnHorse(TrainerType::OwnTrainer);
  db.agenda.restWeeks.Set(EnterForRace(racer, db.info.week.Get()), 1);
  // The lads must be assigned before the budget, which counts the horses that have none.
  server.PlanStaffTraining();
  server.UpdateBudget(kCareerPlayer);

  EXPECT_EQ(HorsePlan(db, racer).ThisWeek(), Activity::ReturnToForm);
  EXPECT_EQ(db.planning.lad[HorsePlan(db, racer).Settings()], lad);
  EXPECT_EQ(db.planning.lad[HorsePlan(db, other).Settings()], lad);
  EXPECT_EQ(db.players.horsesWithoutLad[kCareerPlayer], 0);
  EXPECT_EQ(db.players.outsideHelpCosts[kCareerPlayer], 195) << "only the lad's paperwork, with no secretary";
}

}  // namespace
