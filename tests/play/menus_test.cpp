/*
 * Checks the title screen's options across two starts of the game, and then the single controls on
 * a gallery screen that a script adds. The first test has its own player, because it quits and
 * begins again with the files that the first run left. The others share a fixture that opens the
 * gallery before each test and looks for complaints after it; they press and type, then read the
 * result from the visible text.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/bytes.h"
#include "platform/files.h"
#include "tests/play/harness/player.h"
#include "tests/support/project_paths.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(Title, TheOptionsApplyAtOnceAndAreThereAtTheNextStart) {
  Player player({640, 480});
  player.Begin();
  player.Click("Options");
  player.Click("MusicVolume", 0.01f);
  player.Click("Quality", 0.95f);
  // The wait for the German label shows that the language changes at once, without a restart.
  player.Click("Language", 0.05f);
  player.WaitForText("Optionen");
  player.PressKey("Escape");
  player.PressKey("F12");
  // The file must be there before the game is told to quit.
  player.WaitUntil("the screenshot", [&] { return std::filesystem::exists(player.Path("Screenshot0.tga")); });
  player.Click("Beenden");
  EXPECT_EQ(player.WaitForExit(), 0);
  EXPECT_THAT(player.Complaints(), IsEmpty());

  player.Begin();
  player.Click("Optionen");
  EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr("Mittel"), HasSubstr("Musik 0\u00A0%")));
}

class Widgets : public testing::Test {
 protected:
  Widgets() {
    const Bytes gallery = platform::ReadFile(SourcePath("tests/play/gallery.znd")).value_or(Bytes());
    player.AddScript(std::string(AsText(gallery)), "ShowGallery();");
    player.Start();
    player.WaitForOutput("screen: gallery");
    player.WaitForWindow("Brevanor");
  }
  ~Widgets() override { EXPECT_THAT(player.Complaints(), IsEmpty()); }

  std::string Shown() { return player.Look().AllText(); }

  Player player{{640, 480}};
};

TEST_F(Widgets, ATableSortsScrollsAndKeepsItsSelection) {
  player.Click("Price");
  EXPECT_THAT(Shown(), AllOf(HasSubstr("Name Horse 29 Horse 17"), HasSubstr("Price -€3,000 -€1,500 €0")));
  // A second click on the same heading turns the order round.
  player.Click("Price");
  EXPECT_THAT(Shown(), HasSubstr("Name Horse 12 Horse 24"));
  player.DoubleClick("Horse 24");
  player.WaitForOutput("opened 24");

  // The last row is selected and scrolled into view, which pushes Horse 12 out.
  player.PressKey("End");
  EXPECT_THAT(Shown(), AllOf(HasSubstr("Selected 29"), HasSubstr("Horse 29"), Not(HasSubstr("Horse 12"))));
  player.Click("Pictures");
  player.Click("Controls");
  EXPECT_THAT(Shown(), HasSubstr("Selected 29"));

  player.Click("Shorten");
  // Escape leaves the list and its selection alone; the two Returns below do shorten it. Row 29 is
  // then gone, and the selection moves to the last row left, 3.
  player.PressKey("Escape");
  EXPECT_THAT(Shown(), HasSubstr("Selected 29"));
  player.PressKey("Return Return");
  EXPECT_THAT(Shown(), AllOf(HasSubstr("Name Horse 2 Horse 1 Horse 3 Sex"), HasSubstr("Selected 3")));
}

TEST_F(Widgets, EveryControlWorksByTheKeyboard) {
  EXPECT_THAT(Shown(), AllOf(HasSubstr("1:00.00 -€1,234,567"), HasSubstr("…"), HasSubstr("Größe")));
  // The field holds twelve characters, so "Sea $1 Drift" remains. Delete takes the S, BackSpace
  // the e, and the p goes in front: "pa $1 Drift".
  player.Fill("name", "Sea $1 Drifter");
  player.PressKey("Home Delete Right BackSpace p Tab");
  player.Type("hush");
  player.PressKey("Down Left Down Right Right Right Down Left Down space Down Return");
  const View view = player.Look();
  EXPECT_EQ(view.focus, "Buy");
  EXPECT_THAT(view.AllText(), AllOf(HasSubstr("pa $1 Drift •••• Choice 2 40% Ticked"), HasSubstr("Too dear")));
  EXPECT_THAT(player.Output(), Not(HasSubstr("opened")));
}

TEST_F(Widgets, TypingReplacesTheTextOfAFieldThatGetsTheFocus) {
  // A click that brings the focus selects the text as the keys do; a click in the focused field places the caret.
  player.Click("secret");
  player.Click("name", 0.3f);
  player.Type("Star");
  player.Click("name", 0.02f);
  player.Type("x");
  EXPECT_THAT(Shown(), HasSubstr(" xStar "));

  player.Click("secret");
  player.PressKey("shift+Tab");
  player.Type("Star");
  EXPECT_THAT(Shown(), AllOf(HasSubstr(" Star "), Not(HasSubstr("Comet"))));

  // Even a full field takes a new text in place of the selected one.
  player.Fill("name", "Twelve lette");
  player.PressKey("ctrl+a");
  player.Type("Sun");
  EXPECT_THAT(Shown(), AllOf(HasSubstr(" Sun "), Not(HasSubstr("Twelve"))));

  player.PressKey("Home shift+End");
  player.Type("Moon");
  // "Moon" loses its selected "on", then M is selected. Right drops the selection and leaves the
  // caret at its end, after M, so x gives "Mxo"; a further step would give "Mox".
  player.PressKey("shift+Left shift+Left BackSpace Home shift+Right Right");
  player.Type("x");
  EXPECT_THAT(Shown(), HasSubstr(" Mxo "));
}

TEST_F(Widgets, SurviveRandomInput) { player.Fumble(1, 60, {}); }

}  // namespace
