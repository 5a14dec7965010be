#pragma once

class TimerLib;
class VM_CParser;

// Timers, clocks and the calendar for the scripts.
class TimerNatives {
 public:
  TimerNatives(VM_CParser& parser, TimerLib& timers);
};
