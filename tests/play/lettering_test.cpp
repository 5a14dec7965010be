#include <gmock/gmock.h>

#include "tests/play/harness/player.h"

namespace {

using testing::IsEmpty;

struct Wording {
  std::string language;
  std::string newCareer;
  // How the calendar's weeks and levels begin, which must never be cut short.
  std::vector<std::string> words;
};

bool IsCutShort(const std::string& label, const std::vector<std::string>& words) {
  const std::string ellipsis = "\u2026";
  if (!label.ends_with(ellipsis)) return false;
  const std::string kept = label.substr(0, label.size() - ellipsis.size());
  for (const std::string& word : words) {
    if (word.starts_with(kept) || kept.starts_with(word)) return true;
  }
  return false;
}

// The longest words of when a race is, and of its level, fit the calendar in the smallest mode.
TEST(Calendar, SaysWhenAndAtWhatLevelInFullInTheLongerLanguages) {
  const std::vector<Wording> wordings = {
      {"French", "Nouvelle carri\u00e8re", {"Cette semaine", "Dans ", "D\u00e9butant", "R\u00e9gional", "National"}},
      {"Dutch",
       "Nieuwe carri\u00e8re",
       {"Deze week", "Volgende week", "Over ", "Nieuweling", "Regionaal", "Nationaal"}},
      {"German", "Neue Karriere", {"Diese Woche", "N\u00e4chste Woche", "In ", "Neuling", "Regional", "National"}}};
  for (const Wording& wording : wordings) {
    Player player({640, 480}, wording.language);
    player.Begin();
    player.Click(wording.newCareer);
    player.Fill("owner", "Ann");
    player.PressKey("Return");
    player.WaitForScreen("home");
    player.PressKey("F4");
    player.WaitForScreen("ads");
    player.PressKey("Return");
    player.WaitForScreen("confirm");
    player.PressKey("Return");
    player.WaitForScreen("ads");
    player.PressKey("F3");
    player.WaitForScreen("calendar");
    for (const Sight& text : player.Look().texts) {
      EXPECT_FALSE(IsCutShort(text.label, wording.words)) << wording.language << ": " << text.label;
    }
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

}  // namespace
