/*
 * Drives a database and a view of it through thousands of random steps, repeats each step on a
 * simple model, and compares the two after each one. The operations draw their arguments from one
 * seeded generator, so a failing seed can be run again. The model keeps one Horse per row and
 * lists of pointers to them: by index and by sorted position, for the table and for the view. An
 * operation that changes what the view holds or how it is ordered must leave both of the view's
 * lists up to date, since Compare walks them side by side.
 */
#include <algorithm>
#include <list>
#include <random>
#include <utility>

#include "core/chunk_reader.h"
#include "tests/database/database_fixture.h"

// Random operations on the horses and on a view of them, mirrored on plain lists.
namespace {

struct Horse {
  int key = 0;
  int age = 0;
  int stable = 0;
  std::string name;
};
using Horses = std::vector<Horse*>;

bool Contains(const Horses& horses, const Horse* horse) { return std::count(horses.begin(), horses.end(), horse) > 0; }

struct Model {
  Horse* Find(int key) const {
    const auto found = std::find_if(rows.begin(), rows.end(), [key](const Horse* horse) { return horse->key == key; });
    return found == rows.end() ? nullptr : *found;
  }

  Horse* Add(int key) {
    // Without a wanted key the lowest free one is taken: with 1, 2 and 4 in use, candidates 1 and
    // 2 leave key at kNoKey and 3 ends the loop.
    for (int candidate = 1; key == kNoKey; ++candidate) key = Find(candidate) ? kNoKey : candidate;
    if (Horse* existing = Find(key)) return existing;
    Horse* horse = &storage.emplace_back(Horse{key});
    for (Horses* list : {&rows, &tableOrder, &viewOrder}) list->push_back(horse);
    return horse;
  }

  void Select(Horse* horse) {
    // A row selected twice keeps its first place. A new one goes to the end of both lists, even in
    // a sorted view, until SortSelection runs.
    if (Contains(selection, horse)) return;
    selection.push_back(horse);
    sortedSelection.push_back(horse);
  }

  Horses SelectedIn(Horses order) const {
    std::erase_if(order, [this](const Horse* horse) { return !Contains(selection, horse); });
    return order;
  }

  void SortSelection() { sortedSelection = viewIsSorted ? SelectedIn(viewOrder) : selection; }

  void Purge() {
    // With nothing deleted, the selection must keep its order; a real purge puts it back into row
    // order.
    if (!Find(kDeletedKey)) return;
    for (Horses* list : {&rows, &tableOrder, &viewOrder}) {
      std::erase_if(*list, [](const Horse* horse) { return horse->key == kDeletedKey; });
    }
    selection = SelectedIn(rows);
    SortSelection();
  }

  void Reload(const std::vector<Horse>& saved) {
    const Horses oldRows = std::exchange(rows, {});
    // The selection has no duplicates and nothing from outside rows, so equal sizes mean that
    // everything was selected. Two empty lists count as well, and then the view takes in all the
    // loaded rows.
    const bool heldAll = selection.size() == oldRows.size();
    for (const Horse& horse : saved) rows.push_back(&storage.emplace_back(horse));
    tableOrder = rows;
    // A view keeps its order of row numbers for as long as their count stays the same.
    if (rows.size() == oldRows.size()) {
      // Old pointers become positions and then new pointers: a view showing old rows 2, 0, 1 shows
      // new rows 2, 0, 1, whichever horses now stand there.
      for (Horse*& horse : viewOrder) horse = rows[std::find(oldRows.begin(), oldRows.end(), horse) - oldRows.begin()];
    } else {
      viewOrder = rows;
      viewIsSorted = false;
    }
    selection = heldAll ? rows : Horses();
    SortSelection();
  }

  // A list, because the other members point into it and its elements stay where they are as it
  // grows.
  std::list<Horse> storage;
  Horses rows;
  Horses tableOrder;
  Horses selection;
  Horses sortedSelection;
  // Of all rows, selected or not.
  Horses viewOrder;
  bool viewIsSorted = false;
};

class ModelTest : public SampleDatabaseTest, public testing::WithParamInterface<int> {
 protected:
  // Saving the empty table gives Load a file to read even when it comes before any Save step.
  ModelTest() {
    horses_->DeleteAllRows();
    subset_.SelectTable("Stables")->SelectColumns("Name");
    query_.SelectTable("Horses");
    Save();
  }

  int Below(size_t count) { return static_cast<int>(random_() % count); }
  DatabaseInterface& Side(bool onView) { return onView ? static_cast<DatabaseInterface&>(subset_) : database_; }

  void Add(bool onView) {
    const int wantedKey = Below(4) == 0 ? Below(60) : kNoKey;
    TableInterface& table = *Side(onView).FindTable("Horses");
    // A wanted key already in use yields the existing row, which is then overwritten like a new
    // one.
    Horse& horse = *model_.Add(wantedKey);
    if (onView) model_.Select(&horse);
    const RowRef row = AtIndex(table.AddRow(wantedKey));
    horse = {horse.key, Below(6), Below(4), std::string(Below(20), static_cast<char>('a' + Below(3)))};
    Join(Side(onView), "Horses.Age").SetInt(row, horse.age);
    Join(Side(onView), "Horses.fkStable").SetInt(row, horse.stable);
    Join(Side(onView), "Horses.Name").SetString(row, horse.name);
  }

  void Delete(bool onView) {
    const auto mode = static_cast<RowRefMode>(Below(4));
    // SourceRow counts the database's rows even when the call goes through the view.
    const Horses& byIndex = onView && mode != RowRefMode::SourceRow ? model_.selection : model_.rows;
    const Horses& list = mode != RowRefMode::Sorted ? byIndex : onView ? model_.sortedSelection : model_.tableOrder;
    // Reaches up to two past the end, so that some references miss. For Key the number is looked
    // up as a key, and the list merely sets its range.
    const int ref = Below(list.size() + 2);
    Side(onView).FindTable("Horses")->DeleteRow(ref, mode);
    Horse* horse = mode == RowRefMode::Key ? model_.Find(ref) : IsIndexOf(ref, list) ? list[ref] : nullptr;
    // The emptied row keeps its place in the lists until a purge.
    if (horse) *horse = {kDeletedKey};
  }

  void Sort(bool onView) {
    const bool byStable = Below(2);
    const int sign = Below(2) ? 1 : -1;
    if (byStable) {
      Join(Side(onView), "Horses.fkStable.Stables.Name").Sort(static_cast<SortDirection>(sign));
    } else {
      Side(onView).FindTable("Horses")->Sort("Age", static_cast<SortDirection>(sign));
    }
    // Stable 2's name comes before stable 1's, and there is no stable 0 or 3.
    const auto rank = [=](const Horse* horse) {
      if (!byStable) return horse->age * sign;
      // Ascending gives stable 2 the rank -2 and stable 1 the rank -1; descending gives 2 and 1,
      // which swaps them. INT_MIN keeps rows without a known stable in front both ways.
      return horse->stable == 1 || horse->stable == 2 ? -horse->stable * sign : INT_MIN;
    };
    Horses& order = onView ? model_.viewOrder : model_.tableOrder;
    // Rows of equal rank keep the order that earlier sorts gave them.
    std::stable_sort(order.begin(), order.end(), [&](const Horse* a, const Horse* b) { return rank(a) < rank(b); });
    if (!onView) return;
    model_.viewIsSorted = true;
    model_.SortSelection();
  }

  void RunQuery(bool clearFirst) {
    if (clearFirst) subset_.Clear();
    if (clearFirst) model_.selection.clear();
    const int stable = Below(4);
    const int age = Below(4) - 1;
    // Execute uses the conditions up, so they are set again for each run.
    query_.SelectWhereIntEqual("Horses.fkStable", stable);
    query_.SelectWhereIntGreaterThan("Horses.Age", age);
    query_.Execute();
    for (Horse* horse : model_.rows) {
      // A deleted horse has stable 0 and age 0 and would match stable 0 with age above -1, hence
      // the test of its key.
      if (horse->key != kDeletedKey && horse->stable == stable && horse->age > age) model_.Select(horse);
    }
    model_.SortSelection();
  }

  void SelectAll() {
    view_->SelectAllRows();
    model_.selection = model_.rows;
    model_.SortSelection();
  }

  void Purge(bool onView) {
    Side(onView).DeleteNow();
    model_.Purge();
  }

  void Save() {
    file_ = Serialized(database_, Below(2) ? ChunkCompression::Zlib : ChunkCompression::None);
    // Saving is expected to drop deleted rows, so the model drops them before its rows are copied.
    model_.Purge();
    saved_.clear();
    for (const Horse* horse : model_.rows) saved_.push_back(*horse);
  }

  void Load() {
    ChunkReader reader;
    ASSERT_TRUE(reader.OpenMemory(file_) && database_.Deserialize(reader));
    model_.Reload(saved_);
  }

  void Step() {
    const int choice = Below(100);
    const bool either = Below(2);
    // Below 40 rows, 45 steps in 100 add and 20 delete; from 40 on, 15 add and 50 delete, which
    // keeps the table near that size.
    if (choice < (model_.rows.size() < 40 ? 45 : 15)) return Add(either);
    if (choice < 65) return Delete(either);
    if (choice < 73) return Purge(either);
    if (choice < 83) return Sort(either);
    if (choice < 92) return RunQuery(either);
    if (choice < 96) return SelectAll();
    return either ? Save() : Load();
  }

  void Compare(bool onView, const Horses& byIndex, const Horses& byPosition) {
    const TableInterface& table = *Side(onView).FindTable("Horses");
    const Join name(Side(onView), "Horses.Name");
    const Join age(Side(onView), "Horses.Age");
    ASSERT_EQ(table.GetNumRows(), std::ssize(byIndex));
    for (int position = 0; position < table.GetNumRows(); ++position) {
      const Horse& horse = *byPosition[position];
      const int index = table.GetIndexFromSorted(position);
      ASSERT_EQ(byIndex.at(index), &horse);
      ASSERT_EQ(table.GetSortedFromIndex(index), position);
      ASSERT_EQ(table.GetKeyFromIndex(index), horse.key);
      ASSERT_EQ(table.GetIndexFromKey(horse.key), horse.key == kDeletedKey ? kNoRow : index);
      ASSERT_EQ(name.GetString(horse.key), horse.name);
      ASSERT_EQ(age.GetInt(AtSorted(position)), horse.age);
    }
    const int key = Below(60);
    // For an unknown key Find gives null, which neither list contains. A key that the database has
    // but the view lacks must be unknown to the view.
    ASSERT_EQ(table.IsKey(key), Contains(byIndex, model_.Find(key)));
  }

  std::mt19937 random_{static_cast<unsigned>(GetParam())};
  Query query_{subset_};
  Model model_;
  Bytes file_;
  std::vector<Horse> saved_;
};

TEST_P(ModelTest, TheEngineAgreesAfterEveryStep) {
  for (int step = 0; step < 4000; ++step) {
    Step();
    Compare(false, model_.rows, model_.tableOrder);
    Compare(true, model_.selection, model_.sortedSelection);
    // A failed ASSERT in a helper leaves just that helper, so the loop has to stop itself at the
    // first step that differs.
    ASSERT_FALSE(HasFailure()) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest, testing::Range(1, 5));

}  // namespace
