/*
 * Plays short scripts against a small tree of components and compares the order in which handlers
 * ran. For each case, Stage compiles the common script together with the case's steps and
 * reaction, builds the tree and runs the steps. An event that reaches a component goes through
 * Handle, which notes it, runs the reaction and returns the answer set for it. Notes and spoken
 * values form one trace, separated by spaces, which is compared as a whole; an event too many, too
 * few or out of order therefore shows.
 */
#include <gmock/gmock.h>

#include <map>

#include "gui/component.h"
#include "gui/gui_system.h"
#include "platform/clock.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_fixture.h"

namespace {

// The root holds, from the back: a at 0-100, b at 50-150, and panel at 200-300, in which inner lies at 210-250. All
// are 100 high. Every handler notes itself, lets the case react, and answers what the case has set for it.
constexpr const char* kStage = R"(
include "scripts/natives/gui.znd"
extern func void Label(Gui_Component component, szx name);
extern func szx NameOf(Gui_Component component);
extern func szx Digits(i32x number);
extern func void Say(szx text);
extern func szx Note(szx eventName);
extern func void Answer(szx what);
extern func i32x AnswerTo(szx what);
extern func void Input(i32x eventNumber, i32x x, i32x y, i32x third);
extern func void InputText(Gui_Component target, i32x eventNumber, szx text);
extern func void InputNumber(Gui_Component target, i32x eventNumber);
extern func i32x MemberCount(Gui_Data object);
extern func void Frame(i32x milliseconds);
message Ping(i32x number);
var Gui_Component root, a, b, panel, inner;

func void React(szx what);
func i32x Handle(szx eventName) {
  var szx what;
  what = Note(eventName);
  React(what);
  return AnswerTo(what);
}
func i32x OnMove(i32x x, i32x y) { return Handle("Move"); }
func i32x OnRoll(i32x x, i32x y, i32x delta) { return Handle("Roll"); }
func i32x OnEnter(i32x x, i32x y) { return Handle("Enter"); }
func i32x OnLeave(i32x x, i32x y) { return Handle("Leave"); }
func i32x OnDown(i32x x, i32x y, i32x button) { return Handle("Down"); }
func i32x OnUp(i32x x, i32x y, i32x button) { return Handle("Up"); }
func i32x OnClick(i32x x, i32x y, i32x button) { return Handle("Click"); }
func i32x OnKey(i32x key, i32x repeats) { return Handle("Key"); }
func i32x OnGain() { return Handle("Gain"); }
func i32x OnLose() { return Handle("Lose"); }
func i32x OnDestroy() { return Handle("Destroy"); }
interface Noting {
  OnMove MouseMove; OnRoll MouseRoll; OnEnter MouseEnter; OnLeave MouseLeave; OnDown MouseDown; OnUp MouseUp;
  OnClick MouseClick; OnKey KeyDown; OnGain GainFocus; OnLose LoseFocus; OnDestroy Destroy;
}
func i32x OnPing(i32x number) { return Handle("Ping"); }
interface Pinged { OnPing Ping; }
func i32x OnLoop(f32x milliseconds) { return Handle("Loop" + Digits(milliseconds)); }
interface Looping { OnLoop Loop; }
func i32x OnShow() { return Handle("Show" + Digits(IsHidden(GetThis()))); }
interface Shown { OnShow Show; }
func i32x OnDownAt(i32x x, i32x y, i32x button) { return Handle("DownAt" + Digits(x)); }
interface Placed { OnDownAt MouseDown; }
interface Misfit { OnMove MouseDown; OnLoop KeyUp; }
func i32x OnChar(szx character, i32x repeats) { Say(character + Digits(repeats)); return Handle("Char"); }
interface Typed { OnChar Char; }
class Tag { var szx text; };
func Tag NewTag(szx text) { var Tag tag; tag = new Tag; tag.text = text; return tag; }
func void SayTag(Tag tag) { Say(tag.text); }

func void Hover(i32x x) { Input(kEventMouseMove, x, 10, 0); }
func void Down(i32x x) { Input(kEventMouseDown, x, 10, 0); }
func void Up(i32x x) { Input(kEventMouseUp, x, 10, 0); }
func void Click(i32x x) { Down(x); Up(x); }
func void Key() { Input(kEventKeyDown, kKeyA, 1, 0); }
func void SayNumber(i32x number) { Say(Digits(number)); }
func void SayName(Gui_Component component) { Say(NameOf(component)); }
func Gui_Component Place(Gui_Component parent, Gui_Component child, szx name, f32x x, f32x width) {
  Label(child, name);
  MountComponent(parent, child);
  MoveTo(child, x, 0);
  StretchTo(child, width, 100);
  return child;
}
func void Build() {
  root = Place(0, NewObject(Noting), "root", 0, 0);
  ManagerComponent(root);
  a = Place(root, NewContainer(Noting), "a", 0, 100);
  b = Place(root, NewContainer(Noting), "b", 50, 100);
  panel = Place(root, NewObject(Noting), "panel", 200, 100);
  inner = Place(panel, NewContainer(Noting), "inner", 10, 40);
}
)";

struct Case {
  std::string watched;  // the events that are noted
  std::string steps;
  // Each note reads component.event, and what the steps and the reaction say stands among them. A
  // null component is said as "-".
  std::string expected;
  // The body of React, run in every handler that calls Handle, even for events that aren't
  // watched. It finds the note in `what`, and runs before the answer is fetched, so it can still
  // change it.
  std::string reaction;
};

class Stage {
 public:
  explicit Stage(const Case& test)
      : scripts_(kStage + ("func void React(szx what) {" + test.reaction + "}\nexport func void Play() { Build();" +
                           test.steps + "}\n")),
        watched_(test.watched) {
    gui_->Start(scripts_.Parser(), nullptr, nullptr);
    const NativeBinder natives = scripts_.Natives();
    // Names are kept by handle and outlive their component; NameOf says "-" because the component
    // itself is no longer found.
    natives.Bind("Label", [this](Handle component, std::string name) { names_[component] = std::move(name); });
    natives.Bind("NameOf",
                 [this](Gui_CComponent* component) { return component ? names_[component->GetHandle()] : "-"; });
    natives.Bind("Digits", [](int number) { return std::to_string(number); });
    natives.Bind("MemberCount", [](std::span<VM_CValue> members) { return members.size(); });
    natives.Bind("Say", *this, &Stage::Say);
    natives.Bind("Note", *this, &Stage::Note);
    natives.Bind("Answer", [this](std::string_view what) { answers_[std::string(what)] = true; });
    natives.Bind("AnswerTo", [this](std::string_view what) { return answers_[std::string(what)]; });
    natives.Bind("Input",
                 [this](GuiEvent event, int x, int y, int z) { gui_->SendToRoot(MakeGuiEvent(event, x, y, z)); });
    natives.Bind("InputText", [](Gui_CComponent& target, GuiEvent event, std::string_view text) {
      target.SendGuiMessage(MakeGuiEvent(event, text));
    });
    natives.Bind("InputNumber",
                 [](Gui_CComponent& target, GuiEvent event) { target.SendGuiMessage(MakeGuiEvent(event)); });
    natives.Bind("Frame", [this](int milliseconds) {
      // Time passes only here, so the milliseconds in a trace are exact.
      clock_.Advance(milliseconds);
      gui_->Update();
    });
  }
  ~Stage() { Close(); }

  std::string Play() {
    scripts_.Call("Play");
    // Empties the trace, so that Close returns only what the shut-down adds.
    return std::exchange(trace_, "");
  }

  std::string Close() {
    // Runs the Destroy handlers, which still need the script and the maps. A second call finds
    // nothing to reset, so a test may close the stage before the destructor does.
    gui_.reset();
    return trace_;
  }

 private:
  void Say(const std::string& text) { trace_ += (trace_.empty() ? "" : " ") + text; }

  std::string Note(const std::string& event) {
    // The name is that of the system's current component, so each note also shows that the right
    // one was current during its handler.
    std::string what = names_[system_.GetCurrent()->GetHandle()] + "." + event;
    // Digits are cut off first, so "Loop20" is looked up as "Loop". The name may be found inside a
    // longer one: watching "DownAt" notes "Down" as well.
    if (watched_.find(event.substr(0, event.find_first_of("0123456789"))) != std::string::npos) Say(what);
    return what;
  }

  platform::ManualClock clock_;
  ScriptFixture scripts_;
  std::string watched_;
  std::string trace_;
  std::map<Handle, std::string> names_;
  std::map<std::string, bool> answers_;
  std::unique_ptr<Gui_CSystem> gui_ = std::make_unique<Gui_CSystem>();
  // A unique_ptr is already null while reset() destroys its object, and Destroy handlers call Note
  // at that time. This reference still reaches the system then.
  Gui_CSystem& system_ = *gui_;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case& test : cases) {
    const LogCapture log;
    // The stage lives until the end of this statement, so each case starts with a fresh tree.
    EXPECT_EQ(Stage(test).Play(), test.expected) << test.steps << "\n" << test.reaction << "\n" << log.Text();
  }
}

TEST(Routing, TheTopmostShownAndEnabledChildIsHit) {
  // Edges are half-open: b takes 50 but not 150. The root is 0 wide and still gets what no child
  // takes. A child is hit only within its parent, so inner can't be reached once panel is 5 wide.
  // The wheel goes to what lies under the mouse, even while a press on a holds it.
  Check({
      {"Down", "Click(49); Click(50); Click(150);", "a.Down root.Down b.Down root.Down root.Down"},
      {"Down", "b << Disable(); Click(60); b << Enable(); Click(60);", "a.Down root.Down b.Down root.Down"},
      {"Down", "b << Hide(); Click(60); b << Show(); Click(60);", "a.Down root.Down b.Down root.Down"},
      {"Down", "GoToForeground(root, 0); Click(60); GoToBackground(root, 0); Click(60);",
       "a.Down root.Down b.Down root.Down"},
      {"Down", "Down(220);", "inner.Down panel.Down root.Down"},
      {"Down", "StretchTo(panel, 5, 100); Down(220);", "root.Down"},
      {"Down", "Move(panel, 100, 0); Click(220); Click(320);", "root.Down inner.Down panel.Down root.Down"},
      {"Roll", "Down(10); Input(kEventMouseRoll, 120, 10, 120);", "b.Roll root.Roll"},
  });
}

TEST(Routing, AnAnswerStopsTheObjectsAboveUnlessTheyAreForced) {
  // An event climbs from the innermost component to the root until one answers. A forced parent is
  // called all the same, and its own answer then stops the climb at the root.
  Check({
      {"Down", R"(Answer("inner.Down"); Down(220);)", "inner.Down"},
      {"Down", R"(Answer("inner.Down"); Answer("panel.Down"); ForceCallback(panel, kEventMouseDown, 1); Down(220);)",
       "inner.Down panel.Down"},
      {"Down", R"(Answer("a.Down"); ForceCallback(root, 5, 1); SetInterface(root, Noting); Down(10);)", "a.Down"},
  });
}

TEST(Routing, APressCapturesTheMouseUntilTheRelease) {
  // While pressed, a gets moves and the release even over b, but no click, as the release isn't
  // over it. A click follows directly on the release, and its answer keeps both from the parents.
  // A press on panel itself, which is an object and no container, gives no click. Changing the
  // order of the pressed component ends the capture.
  Check({
      {"Move Up Click", "Down(10); Hover(120); Up(120); Hover(120);", "a.Move root.Move a.Up root.Up b.Move root.Move"},
      {"Up Click", R"(Answer("inner.Click"); Click(220);)", "inner.Up inner.Click"},
      {"Up Click", "Click(280);", "panel.Up root.Up"},
      {"Up", "Down(10); GoToForeground(root, 0); Up(10);", "root.Up"},
  });
}

TEST(Routing, HoverFollowsTheMouse) {
  // Moving within a component gives nothing new, and the old one is left before the next is
  // entered. If b is hidden under the mouse, its Leave waits until the mouse reaches another
  // component: it comes at 10 and not at 170, hence the "/" between.
  Check({
      {"Enter Leave", "Hover(10); Hover(20); Hover(60); Hover(170);", "a.Enter a.Leave b.Enter b.Leave"},
      {"Enter Leave", "Hover(220); Hover(170);", "inner.Enter inner.Enter panel.Enter inner.Leave panel.Leave"},
      {"Leave", R"(Hover(120); b << Hide(); Hover(170); Say("/"); Hover(10);)", "/ b.Leave"},
  });
}

TEST(Focus, GoesWhereAPressOrAScriptPutsIt) {
  // A press offers the focus, and only a component that answers Gain keeps it: after the
  // unanswered offer to b, no one has it. GiveFocus needs no answer. The old holder loses it
  // before the pressed one hears of the press. Losing passes up to panel but not to the root,
  // which holds both. A locked focus ignores GiveFocus, and a component that is unmounted loses
  // the focus without being told.
  Check({
      {"Gain Lose Down", R"(Answer("a.Gain"); Answer("b.Gain"); Click(10); Click(10); Click(120);)",
       "a.Down a.Gain root.Down a.Down root.Down a.Lose b.Down b.Gain root.Down"},
      {"Gain Lose Key", "GiveFocus(a); Click(120); SayNumber(IsFocused(a)); SayName(GetFocusComponent()); Key();",
       "a.Gain a.Lose b.Gain 0 - a.Key root.Key"},
      {"Gain", R"(Answer("a.Gain"); Click(10); Click(120); Click(10); SayNumber(IsFocused(a));)",
       "a.Gain b.Gain a.Gain 2"},
      {"Gain Lose Key", "GiveFocus(inner); Key(); SayName(GetFocusComponent()); GiveFocus(a);",
       "inner.Gain inner.Key panel.Key root.Key inner inner.Lose panel.Lose a.Gain"},
      {"Gain Lose", R"(GiveFocus(a); LockFocus(a); GiveFocus(b); Say("/"); UnlockFocus(a); GiveFocus(b);)",
       "a.Gain / a.Lose b.Gain"},
      {"Lose Key", "GiveFocus(a); UnmountComponent(root, 0); Key();", "root.Key"},
  });
}

TEST(Focus, NeighboursAreInheritedAndForgotten) {
  // inner has no left neighbor and takes that of panel. Once a is deleted, its link as the upper
  // neighbor of inner is forgotten and panel's b shows through. Setting a deleted component
  // changes nothing, so the right one stays b, while 0 clears it.
  Check({{"",
          "SetLeftComponent(panel, a); SetUpComponent(inner, a); SetRightComponent(inner, b);"
          "SayName(GetLeftComponent(inner)); SayName(GetDownComponent(inner)); SetUpComponent(panel, b);"
          "DeleteComponent(a); Frame(0); SayName(GetUpComponent(inner));"
          "SetRightComponent(inner, a); SayName(GetRightComponent(inner));"
          "SetRightComponent(inner, 0); SayName(GetRightComponent(inner));",
          "a - b b -"}});
}

TEST(Messages, BubbleThroughTransparentComponentsOnly) {
  // Only the root handles Ping here; the two components between let it pass.
  const std::string chain = "AddInterface(root, Pinged, 0); Transparent(inner); Transparent(panel);";
  // The answer comes back only from the component the message was posted to: root's answer is 0
  // for a post to inner and 1 for a post to root. A message that is already being handled by root
  // doesn't enter it again from below. Ping without its number reaches no one, not even the root.
  // The Show handler still sees the component hidden, with 16 as the flag. A Char event without
  // text gives its handler "0" as the character.
  Check({
      {"Ping", chain + R"(Answer("root.Ping"); SayNumber(Gui_Post(inner, "Ping", "1"));)", "root.Ping 0"},
      {"Ping", chain + R"(Answer("root.Ping"); SayNumber(Gui_Post(root, "Ping", "1"));)", "root.Ping 1"},
      {"Ping", chain + "Opaque(panel); inner << Ping(1);", ""},
      {"Ping", chain + "AddInterface(panel, Pinged, 0); inner << Ping(1);", "panel.Ping"},
      {"Ping", chain + "root << Ping(1);", "root.Ping", "panel << Ping(2); inner << Ping(3);"},
      {"Ping", chain + R"(AddInterface(inner, Pinged, 0); Gui_Post(inner, "Ping");)", ""},
      {"", chain + "inner << Hide(); SayNumber(IsHidden(inner)); SayNumber(IsHidden(panel));", "16 0"},
      {"Show", "AddInterface(a, Shown, 0); a << Hide(); a << Show(); SayNumber(IsHidden(a));", "a.Show16 0"},
      {"Show", "AddInterface(root, Shown, 0); root << Hide(); Input(17, 0, 0, 0); SayNumber(IsHidden(root));",
       "root.Show16 16"},
      {"Down", "Input(22, 0, 0, 0); Input(-1, 0, 0, 0);", ""},
      {"Char", R"(AddInterface(a, Typed, 0); InputNumber(a, kEventChar); InputText(a, kEventChar, "x");)",
       "00 a.Char x0 a.Char"},
  });
}

TEST(Messages, Nest) {
  // Each handler must find itself as the current component again after a nested message, and
  // outside of handlers there is none. In the second case the press at 170 runs to its end inside
  // the one at 10, whose own coordinates have to survive it.
  Check({
      {"Ping", "AddInterface(a, Pinged, 0); AddInterface(b, Pinged, 0); a << Ping(1); SayName(GetThis());",
       "a.Ping b.Ping b a -", R"(if (what == "a.Ping") b << Ping(2); SayName(GetThis());)"},
      {"DownAt", "AddInterface(root, Placed, 0); Down(10);", "a.Down root.DownAt170 root.DownAt10",
       R"(if (what == "a.Down") Down(170);)"},
  });

  const LogCapture log;
  // The reaction sends the same message again from within its handler, which would go on forever
  // without a limit.
  const std::string trace = Stage({"Ping", "AddInterface(a, Pinged, 0); a << Ping(1);", "", "a << Ping(1);"}).Play();
  // Each note holds one dot, so the dots count the handlers that ran.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '.'), 256);
  EXPECT_TRUE(log.Contains("256 handlers"));
}

TEST(Interfaces, TheLatestThatFitsHandlesAnEvent) {
  const LogCapture log;
  // Misfit is the later interface, but its handler takes two arguments where MouseDown brings
  // three, so Placed gets the press. SetInterface exchanges the first interface and leaves the
  // added ones.
  EXPECT_EQ(Stage({"DownAt", R"(AddInterface(a, Placed, 0); AddInterface(a, Misfit, 0); SetInterface(a, Pinged);
                                Down(7); Gui_Post(a, "Ping");)"})
                .Play(),
            "a.DownAt7 root.Down");
  EXPECT_TRUE(log.Contains("Bad argument number in message [MouseDown]\n"));
  EXPECT_TRUE(log.Contains("Bad argument type in message [KeyUp]\n"));
  // Found / wanted: the post above brings no argument for the one that Ping declares.
  EXPECT_TRUE(log.Contains("Bad argument number (0/1) in message [Ping]\n"));
}

TEST(Interfaces, EachHasItsOwnData) {
  // "first" belongs to the primary interface and "second" to the added one.
  const std::string tagged = R"(SetData(a, NewTag("first")); AddInterface(a, Pinged, NewTag("second"));)";
  // GetData gives the data of the interface whose handler is running, so the nested Ping says
  // "second" and the press after it "first" again. In the second case Ping removes its own
  // interface while the press is still being handled by a later one, which must keep "third"; the
  // last Ping then finds no handler. Data is destroyed with its component in the next update,
  // after which it has no members.
  Check({
      {"", tagged + "Down(10); SayTag(GetPrimaryData(a));", "second first first",
       R"(if (what == "a.Down") a << Ping(1); if ((what == "a.Ping") || (what == "a.Down")) SayTag(GetData(a));)"},
      {"Ping", tagged + R"(AddInterface(a, Placed, NewTag("third")); Down(10); a << Ping(2);)", "a.Ping third",
       R"(if (what == "a.Ping") RemoveInterface(a); if (what == "a.DownAt10") { a << Ping(1); SayTag(GetData(a)); })"},
      {"",
       tagged + "var Tag kept; kept = GetPrimaryData(a); DeleteComponent(a); SayNumber(MemberCount(kept));"
                "Frame(0); SayNumber(MemberCount(kept));",
       "1 0"},
  });
}

TEST(Loop, CarriesTheTimeSinceTheLastPass) {
  // The first pass after joining carries 0, however long the frame was. Time spent hidden isn't
  // made up for: 7 and not 12. Mounting again starts anew at 0, and SetInterface ends the calls.
  Check({
      {"Loop",
       "Frame(50); AddInterface(a, Looping, 0); Frame(50); Frame(20); a << Hide(); Frame(5); a << Show(); Frame(7);",
       "a.Loop0 a.Loop20 a.Loop7"},
      {"Loop",
       "AddInterface(a, Looping, 0); Frame(0); UnmountComponent(root, 0); MountComponent(root, a); Frame(9);"
       "SetInterface(a, Noting); Frame(9);",
       "a.Loop0 a.Loop0"},
  });
}

TEST(Tree, KeepsItsTableAndItsPositions) {
  // The number is the size of the table, which keeps one free place: 4 for three children, 2 for
  // one. Unmounting resets position and enabling and frees the place, so b's old index 1 goes to
  // the next one mounted in root. inner follows panel, 200 + 5 + 10 = 215, and falls to 10 once
  // panel has no parent. Null counts as an ancestor of every component, but not of itself.
  Check({
      {"", "SayNumber(GetComponentNumber(root)); SayNumber(GetComponentNumber(panel)); SayNumber(GetId(root));",
       "4 2 -1"},
      {"",
       "b << Disable(); UnmountComponent(root, 1); SayNumber(AbsPosX(b)); SayNumber(IsEnabled(b));"
       "SayNumber(MountComponent(panel, b)); SayNumber(AbsPosX(b)); SayNumber(MountComponent(root, "
       "NewObject(Noting)));",
       "0 1 1 200 1"},
      {"",
       "Move(panel, 5, -5); SayNumber(RelPosX(inner)); SayNumber(AbsPosX(inner)); SayNumber(AbsPosY(inner));"
       "UnmountComponent(root, 2); SayNumber(AbsPosX(inner));",
       "10 215 -5 10"},
      {"",
       "SayNumber(IsAncestor(inner, root)); SayNumber(IsAncestor(a, a)); SayNumber(IsAncestor(a, 0));"
       "SayNumber(IsAncestor(0, 0)); DeleteComponent(b); Frame(0); SayNumber(IsAncestor(a, b));",
       "1 0 1 0 0"},
  });
}

TEST(Tree, StaysWholeWhateverIsMounted) {
  // Mounting gives -1 for the component itself, for its own ancestor and for one that already has
  // a parent, and the old place is kept. With a taken out of root, index 1 belongs to b, 4 lies
  // past the table of four and -1 before it; only the free 3 works. Asking an object of the wrong
  // kind gives 0 or null.
  Check({
      {"Down",
       "SayNumber(MountComponent(root, root)); SayNumber(MountComponent(panel, root));"
       "SayNumber(MountComponent(panel, a)); SayName(GetParent(a)); Down(220);",
       "-1 -1 -1 root inner.Down panel.Down root.Down"},
      {"",
       "UnmountComponent(root, 0); MountComponentWithId(root, a, 1); MountComponentWithId(root, a, 4);"
       "MountComponentWithId(root, a, -1); SayName(GetParent(a)); MountComponentWithId(root, a, 3);"
       "SayName(GetComponent(root, 3)); SayName(GetComponent(root, 9)); SayName(UnmountComponent(root, -2));",
       "- a - -"},
      {"",
       "SayNumber(GetColor(root)); SayNumber(GetComponentNumber(a)); SayNumber(GetId(0)); "
       "SayName(GetParent(NewTag(\"\")));",
       "0 0 0 -"},
  });
}

TEST(Deletion, WaitsForTheNextUpdate) {
  // Destroy runs at once, children first, and only once even if the deletion is repeated or comes
  // from that handler itself. The components stay until the update. Mounting one again doesn't
  // save it, and what is mounted into a deleted parent goes with it.
  Check({
      {"Destroy",
       "DeleteComponent(panel); DeleteComponent(panel); SayName(inner); Frame(0); SayName(inner); SayName(panel);",
       "inner.Destroy panel.Destroy inner - -"},
      {"Destroy", "DeleteComponent(panel);", "inner.Destroy panel.Destroy", "DeleteComponent(GetThis());"},
      {"Down", "DeleteComponent(a); MountComponent(root, a); Frame(0); Down(10);", "root.Down"},
      {"Down", "DeleteComponent(panel); UnmountComponent(root, 0); MountComponent(panel, a); Frame(0); SayName(a);",
       "-"},
      {"Down", "DeleteComponent(root); Frame(0); Down(10);", ""},
  });
}

TEST(Deletion, SparesWhatAnEventIsPassingThrough) {
  // The components on the path of an event outlive an update made by one of its handlers: inner
  // and panel still have names while a, off the path, is gone. They are removed by the first
  // update after the event. A component deleted before its turn gets nothing more: b no Enter or
  // press, a no click, inner no focus.
  Check({
      {"Down Gain Up", "Click(220); Frame(0); SayName(inner); SayName(panel);",
       "inner.Down inner panel - panel.Down root.Down root.Up - -",
       R"(if (what == "inner.Down") { DeleteComponent(root); Frame(0); SayName(inner); SayName(panel); SayName(a); })"},
      {"Enter Leave Down", "Hover(10); Click(120); Frame(0); SayName(b);", "a.Enter a.Leave root.Down -",
       R"(if (what == "a.Leave") { DeleteComponent(b); Frame(0); })"},
      {"Up Click", "Click(10);", "a.Up root.Up", R"(if (what == "a.Up") { DeleteComponent(a); Frame(0); })"},
      {"Gain Lose", "GiveFocus(a); GiveFocus(inner); SayName(GetFocusComponent());", "a.Gain a.Lose -",
       R"(if (what == "a.Lose") { DeleteComponent(panel); Frame(0); })"},
  });
}

TEST(Deletion, TheSystemDestroysItsRootAndThenItsDebugComponent) {
  Stage stage({"Destroy", R"(DebugComponent(Place(0, NewObject(Noting), "debug", 0, 0));)"});
  // Play returns an empty trace here, as nothing is destroyed before the stage is closed.
  stage.Play();
  EXPECT_EQ(stage.Close(), "a.Destroy b.Destroy inner.Destroy panel.Destroy root.Destroy debug.Destroy");
}

}  // namespace
