#pragma once

#include <array>

#include "race/simulation/race_ranking.h"

class RaceHorse;
class RaceWorld;

enum JockeyAction {
  JA_VaTrain,   // keep the pace that the energy allows
  JA_Recolle,   // close the gap to the leader
  JA_Sprinte,   // spend all that is left
  JA_Rabattre,  // move in toward the rail
  JA_Rien,      // follow
};

enum class SprintStyle { Long, Medium, Short };

// How a jockey means to ride, settled on the grid.
struct RacePlan {
  Placement placement = eJP_Lead;
  SprintStyle sprintStyle = SprintStyle::Long;
};

// What a jockey sees at every step.
struct JockeyAssessment {
  float gapToLeader = 0;
  // The force that lasts to the finish, with and without energy kept back for the sprint.
  float steadyForce = 0;
  float sprintForce = 0;
  // The horses in front: in this horse's line, and in the lines to either side.
  Neighbour ahead;
  Neighbour aheadRight;
  Neighbour aheadLeft;
  float distanceToRail = 0;
  float railSideClearance = 0;
};

// What a decision weighs, each about 0 to 1.
struct JockeyFeatures {
  float effort = 0;
  float headwind = 0;
  float performance = 0;
  float raceLeft = 0;
  float raceLength = 0;
  float outpaced = 0;
  float boxedIn = 0;
  float roomToMoveIn = 0;
  // -1 on the rail.
  float onRail = 0;
  float onBend = 0;
  float forceToSpare = 0;
  float inSprint = 0;
  float toldToLead = 0;
  float placedAsTold = 0;
};

struct ScoredAction {
  JockeyAction action = JA_Rien;
  float score = 0;
};

// Takes every horse out of the start, and rides those that no player does. It weighs its options every two to three
// seconds, and acts on the best at every step.
class JockeyAI {
 public:
  JockeyAI(RaceHorse& horse, RaceWorld& world);

  void InitStartThrottle();
  void Update(float dt);

  JockeyAction Action() const { return action_; }
  const JockeyAssessment& Assessment() const { return seen_; }
  const JockeyFeatures& Features() const { return features_; }
  const std::array<ScoredAction, 4>& Scores() const { return scores_; }
  float ToleratedGap() const { return toleratedGap_; }
  // How far above its steady force a horse may go to reach the rail, and how far below it still chases the leader.
  float PaceFactorA() const;
  float PaceFactorB() const;

  float temperament = 0;
  float experience = 0;
  RacePlan plan;

 private:
  bool ReactToStart();
  void Assess();
  void Decide();
  void ComputeFeatures();
  void ComputeTrafficFeatures();
  void ComputeScores();
  JockeyAction ChooseAction() const;

  void Act();
  void RideWithForce(float force);
  void Sprint();
  void CloseGap();
  void MoveIn();
  void Follow();
  bool MayWhip() const;
  void Steer();
  void SetInfluenceByAction();

  RaceHorse& horse_;
  const RaceWorld& world_;
  float reactionDelay_ = 0;
  float decisionPeriod_ = 0;
  float decisionTimer_ = 0;
  float whipInterval_ = 0;
  float sinceLastWhip_ = 0;
  float toleratedGap_ = 0;
  JockeyAction action_ = JA_VaTrain;
  JockeyAssessment seen_;
  JockeyFeatures features_;
  std::array<ScoredAction, 4> scores_;
};
