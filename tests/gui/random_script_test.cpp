/*
 * Lets random scripts loose on the component tree and checks after every step that it still holds
 * together. The native declarations are read from the content scripts and turned into calls with
 * random arguments, which Act() picks among with growth, input, frames and deletions. Since the
 * event handlers call Act() too, such calls also happen in the middle of events. The test supplies
 * the random choices and keeps every handle it is given, so that stale ones come back as
 * arguments.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/log.h"
#include "core/numbers.h"
#include "gui/container.h"
#include "gui/object.h"
#include "platform/window/window_messages.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_menus.h"

namespace {

constexpr const char* kDeclarations = R"(
  extern func i32x Pick(i32x choices);
  extern func f32x AnyFloat();
  extern func szx AnyText();
  extern func Gui_Data AnyObject(szx type);
  extern func void Keep(szx type, Gui_Data object);
  extern func i32x MayNest();
  extern func void Input();
  extern func void Frame();
  func void CallNative(i32x which);
  func void Act();
  func i32x Meddle() { if (MayNest()) Act(); return Pick(2); }
  func i32x On1(f32x first) { return Meddle(); }
  func i32x On2(i32x first, i32x second) { return Meddle(); }
  func i32x On3(i32x first, i32x second, i32x third) { return Meddle(); }
  interface Meddling {
    On2 MouseMove; On2 MouseEnter; On2 MouseLeave; On3 MouseDown; On3 MouseUp; On3 MouseClick; On2 KeyDown; On1 Loop;
    Meddle GainFocus; Meddle LoseFocus; Meddle Destroy; Meddle Hide; Meddle Ping;
  }
  func void Grow() {
    var Gui_Component child;
    if (Pick(2)) child = NewObject(Meddling); else child = NewContainer(Meddling);
    StretchTo(child, 20 + Pick(60), 20 + Pick(60));
    MoveTo(child, Pick(20), Pick(20));
    AttachSprite(child, Saying(NewSprite2D(AnyObject("Gfx_Material")), "text"));
    if (MountComponent(AnyObject("Gui_Component"), child) <= 0) MountComponent(root, child);
    Keep("Gui_Component", child);
  }
  export func void Renew() {
    root = NewObject(Meddling);
    ManagerComponent(root);
    Keep("Gui_Component", root);
    Keep("Gfx_Material", FindMaterial(menuKit, "font"));
    Keep("Gfx_Mesh", FindMesh(meshKit, "cube"));
    Keep("Gfx_Kit", LoadMaterialKit("menu.msh"));
  }
)";

// Pick(12) - 2 gives -2 to 9, which takes in negative and often missing indices. A type not listed
// is taken for an object's and looked up by its name.
std::string AnyArgument(const std::string& type) {
  const std::map<std::string, std::string> plain = {
      {"i32x", "Pick(12) - 2"}, {"f32x", "AnyFloat()"}, {"szx", "AnyText()"}, {"Interface", "Meddling"}};
  return plain.contains(type) ? plain.at(type) : "AnyObject(\"" + type + "\")";
}

// From "extern func Type Name(Type name, ...)" to a statement that calls it.
std::string CallOf(std::string declaration) {
  // With the punctuation gone, the words are extern, func, result, name, and then pairs of type
  // and name. "extern func Gui_Component F(Gui_Component x, i32x y);" becomes
  // Keep("Gui_Component", F(AnyObject("Gui_Component"), Pick(12) - 2));. A parameter without a
  // name would throw the pairs out of step.
  std::replace_if(
      declaration.begin(), declaration.end(), [](char c) { return !std::isalnum(c) && c != '_'; }, ' ');
  std::istringstream words(declaration);
  std::string unused, result, call, arguments;
  words >> unused >> unused >> result >> call;
  for (std::string type; words >> type >> unused;) arguments += (arguments.empty() ? "" : ", ") + AnyArgument(type);
  call += "(" + arguments + ")";
  // Object types start with G here; their results are kept, so that later calls can use them.
  return result.starts_with('G') ? "Keep(\"" + result + "\", " + call + ");" : call + ";";
}

// Act() grows the tree, sends input, draws a frame, or calls any one of the declared natives.
std::string ScriptThatCallsEveryNative() {
  std::string calls;
  int count = 0;
  for (const char* file : {"content/scripts/natives/gui.znd", "content/scripts/natives/graphics.znd"}) {
    std::ifstream source(SourcePath(file));
    for (std::string line; std::getline(source, line);) {
      if (!line.starts_with("extern")) continue;
      // A declaration may run over several lines, up to one that ends with a semicolon.
      for (std::string rest; !line.ends_with(';') && std::getline(source, rest);) line += rest;
      // The numbers run from 0 without gaps across both files, so Pick(count) below can reach each
      // call, and a newly declared native joins in by itself.
      calls += FormatText("if (which == %d) ", count++) + CallOf(line) + "\n";
    }
  }
  return TestMenus::Script("", kDeclarations) + "func void CallNative(i32x which) {" + calls + "}" +
         FormatText(R"(
    func void Act() {
      var i32x kind;
      kind = Pick(40);
      if (kind < 4) Grow();
      else if (kind < 12) Input();
      else if (kind < 14) Frame();
      else if (kind < 16) DeleteComponent(GetThis());
      else if (kind < 17) DeleteComponent(GetParent(GetThis()));
      else CallNative(Pick(%d));
    }
    export func void Step() { Act(); }
  )",
                    count);
}

// `seen` is shared by the whole walk. A component that is met twice, through a second parent or a
// loop, fails the insertion and so ends the recursion.
void ExpectWhole(Gui_CObject& object, std::set<const Gui_CComponent*>& seen) {
  int childCount = 0;
  for (int index = 0; index < object.GetComponentNumber(); ++index) {
    Gui_CComponent* child = object.GetComponent(index);
    // The table may have empty places, so the index and the number of children differ.
    if (!child) continue;
    ++childCount;
    ASSERT_TRUE(seen.insert(child).second);
    ASSERT_EQ(child->GetParent(), &object);
    ASSERT_EQ(child->GetId(), index);
    if (auto* inner = dynamic_cast<Gui_CObject*>(child)) ExpectWhole(*inner, seen);
  }
  // Takes one child off for each link. It stops at -1, so a display list that is too long or runs
  // in a circle ends as well, and fails below.
  for (auto* link = object.GetDisplayNode().Data<DisplayNode>(); link && childCount >= 0; link = link->next)
    --childCount;
  ASSERT_EQ(childCount, 0) << "each child is drawn once";
}

class RandomScript : public testing::TestWithParam<int> {
 protected:
  RandomScript() {
    const NativeBinder natives = menus_.scripts.Natives();
    natives.Bind("Pick", *this, &RandomScript::Pick);
    natives.Bind("AnyFloat", [this] {
      // Mostly -5 to 54.9, and about one time in thirty a value that breaks careless arithmetic.
      return Pick(30) ? Pick(600) / 10.0f - 5 : OneOf({NAN, INFINITY, -1e30f, 0.0f});
    });
    natives.Bind("AnyText", [this] {
      return OneOf({"", "font", "slab", "Hide", "Show", "Ping", "a\n\tb", "menu.msh"});
    });
    natives.Bind("AnyObject", *this, &RandomScript::AnyObject);
    natives.Bind("Keep", [this](std::string type, Handle object) { kept_[type].push_back(object); });
    // nestingLeft_ is a budget for the whole step and not a depth: it isn't given back when a
    // handler returns. From 20 it allows 19 nested acts, which keeps handlers that trigger each
    // other from running on without end.
    natives.Bind("MayNest", [this] { return Pick(3) == 0 && --nestingLeft_ > 0; });
    natives.Bind("Input", *this, &RandomScript::Input);
    // One call in ten draws; the others only update.
    natives.Bind("Frame", [this] { Pick(10) ? void(menus_.Update()) : menus_.Frame(); });
  }

  // Handlers that meddled during the shut-down could name a new root.
  void TearDown() override { nestingLeft_ = 0; }

  int Pick(int choices) { return static_cast<int>(random_() % choices); }

  template <typename T>
  T OneOf(std::initializer_list<T> choices) {
    return std::data(choices)[Pick(choices.size())];
  }

  // Mostly a recent one of the right kind, which may well be deleted by now.
  Handle AnyObject(const std::string& type) {
    // One time in ten the kind is drawn anew and may be wrong for the parameter.
    const std::vector<Handle>& all = kept_[Pick(10) ? type : OneOf({"Gui_Component", "Gfx_Sprite", "Gfx_Kit"})];
    // Chooses among the last 12 at most: of 50 handles, those at 38 to 49. Zero stands for no
    // object.
    return all.empty() ? 0 : all.rbegin()[Pick(std::min<int>(all.size(), 12))];
  }

  void Input() {
    using enum GuiEvent;
    const GuiEvent event = OneOf({MouseMove, MouseDown, MouseUp, MouseUp, MouseRoll, KeyDown});
    const int x = Pick(60);
    const int y = Pick(60);
    if (event == KeyDown) {
      menus_.gui.TranslateWindowMessage(
          {CodeOf(platform::WindowMessage::KeyDown), CodeOf(platform::VirtualKey::Left) + x % 4u});
    } else {
      menus_.gui.SendToRoot(MakeGuiEvent(event, x, y, 0));
    }
  }

  const LogCapture log_;
  std::mt19937 random_{static_cast<uint32_t>(GetParam())};
  std::map<std::string, std::vector<Handle>> kept_;
  int nestingLeft_ = 0;
  // Declared last and so destroyed first: handlers that run while the menus shut down still find
  // the members above.
  TestMenus menus_{ScriptThatCallsEveryNative()};
};

TEST_P(RandomScript, LeavesTheTreeWhole) {
  menus_.scripts.Call("Start");
  size_t largestTree = 0;
  for (int step = 0; step < 6000 && !HasFailure(); ++step) {
    // Besides the regular fresh start, a step may have deleted the root or put something in its
    // place that can't hold children.
    if (step % 1000 == 0 || !menus_.gui.GetRoot() || !menus_.gui.GetRoot()->IsObject()) menus_.scripts.Call("Renew");
    nestingLeft_ = 20;
    ASSERT_TRUE(menus_.scripts.Parser().CallFunction("Step")) << log_.Text();
    std::set<const Gui_CComponent*> seen;
    if (auto* root = dynamic_cast<Gui_CObject*>(menus_.gui.GetRoot())) ExpectWhole(*root, seen);
    largestTree = std::max(largestTree, seen.size());
    // However deeply events were nested, no component may be left as the current one.
    EXPECT_EQ(menus_.gui.GetCurrent(), nullptr);
  }
  // Guards against a run that passes because hardly anything was ever mounted.
  EXPECT_GT(largestTree, 8u);
}

// mt19937 gives the same numbers everywhere, so a failing seed can be run again.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomScript, testing::Range(1, 4));

}  // namespace
