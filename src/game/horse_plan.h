#pragma once

#include "schema/game_joins.h"

// One horse's ring of Planning rows. A horse without a plan reads as zeros and takes no writes.
class HorsePlan {
 public:
  HorsePlan(GameJoins& db, int horse)
      : planning_(db.planning), rows_(db.FilterPlanningByHorse(horse)), offset_(db.info.planningOffset.Get()) {}

  // The row that holds the training settings, whichever week it stands for.
  int Settings() const { return rows_.empty() ? 0 : rows_.front(); }
  // The row of a week; -1 is last week.
  int Week(int weeksAhead) const {
    const int64_t index = (int64_t{offset_} + weeksAhead + kPlanningWeeks) % kPlanningWeeks;
    return IsIndexOf(index, rows_) ? rows_[index] : 0;
  }

  TrainerType Trainer() const { return planning_.trainer[Settings()]; }
  Activity ThisWeek() const { return planning_.activity[Week(0)]; }
  void SetThisWeek(Activity activity) const { SetWeeks(0, 0, activity); }
  // Both ends included, as far as the ring reaches.
  void SetWeeks(int firstAhead, int lastAhead, Activity activity) const {
    for (int week = firstAhead; week <= std::min(lastAhead, kPlanningWeeks - 1); ++week) {
      planning_.activity.Set(Week(week), activity);
    }
  }

 private:
  const PlanningTable& planning_;
  Keys rows_;
  int offset_;
};

// This week's activity as the weekly plan will leave it, when that needs no draw; otherwise those among which the
// trainer will draw, all of them work.
std::vector<Activity> PlannedActivities(GameJoins& db, int horse);
