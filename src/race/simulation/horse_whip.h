#pragma once

// The extra effort a horse has in reserve. Each stroke draws on it for a boost that swells and then fades.
struct HorseWhip {
  float reserve = 0;
  float reserveMaximum = 0;
  float regenerationRate = 0;
  int strokesGiven = 0;
  // The stroke that is working counts too.
  int queuedStrokes = 0;
  // What the working stroke took from the reserve, and the seconds since.
  float bonus = 0;
  float timer = 0;
  // The share that is added to the horse's speed.
  float boost = 0;

  void QueueStroke();
  void Regenerate(float shareOfRace, float recoveryWeight);
  // `speedMargin` is how far the horse is below the top speed of its gait, as a share of that speed.
  void Advance(float dt, float speedMargin);

 private:
  void DrawOnReserve(float share);
};
