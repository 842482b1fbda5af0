/*
 * Checks synergy rules from their JSON text to their effect on a line-up. The helpers write the
 * condition and modifier texts, MakeFormation attaches them to a formation, and building a LineUp
 * evaluates them, after which the tests read the feedback entries and the unit or area values. The
 * last tests call the parsers directly, to pin down which texts are accepted, the values they give
 * and the messages for the rest.
 */
#include "match/engine/formations/synergy_rule.h"

#include <gtest/gtest.h>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

// The metal is written as a number; 2 reads back as SILVER in the tests below.
std::string Condition(int slot, int metal, int stars) {
  return "{\"position\":" + std::to_string(slot) + ",\"metal\":" + std::to_string(metal) +
         ",\"stars\":" + std::to_string(stars) + "}";
}

// The stats and targets are pasted in as JSON text, so callers pass whole lists such as "[0,2]".
std::string Multiply(int from, const std::string& stats, const std::string& to) {
  return "{\"positionFrom\":" + std::to_string(from) + ",\"stats\":" + stats +
         ",\"positionsTo\":" + to + "}";
}

// Differs from Multiply in naming its targets "areasTo"; it goes with modifier type 1, Multiply
// with type 0.
std::string AreaAdd(int from, const std::string& stats, const std::string& areas) {
  return "{\"positionFrom\":" + std::to_string(from) + ",\"stats\":" + stats +
         ",\"areasTo\":" + areas + "}";
}

TEST(SynergyRuleTest, ConditionNeedsMetalThenStars) {
  struct Case {
    Rarity metal;
    int star;
    bool active;
  };
  // The condition asks for SILVER with 3 stars. A higher metal meets it whatever the stars, so
  // GOLD with 1 passes; the same metal needs at least 3 stars; a lower metal fails even with 5.
  const Case cases[] = {
      {Rarity::SILVER, 3, true},  {Rarity::SILVER, 5, true},  {Rarity::GOLD, 1, true},
      {Rarity::SILVER, 2, false}, {Rarity::BRONZE, 5, false},
  };
  for (const Case& c : cases) {
    auto f = MakeFormation("f", Mask({16, 11}),
                           {{0, Condition(16, 2, 3), 0, Multiply(16, "[2]", "[11]")}});
    LineUp lineUp(0, f,
                  Slots({{16, MakeUnit("s", "1", EUnitType::FORWARD, 80, 0, 10, c.metal, c.star)},
                         {11, MakeUnit("t", "2", EUnitType::MIDFIELDER, 0, 100, 0)}}));
    // The feedback entry exists for the failing cases too, with isActive false, so the condition
    // can be read in every case.
    ASSERT_EQ(lineUp.GetSynergyFeedbackData().size(), 1u);
    EXPECT_EQ(lineUp.GetSynergyFeedbackData()[0].condition.isActive, c.active)
        << ToString(c.metal) << " " << c.star;
    EXPECT_EQ(lineUp.GetSynergyFeedbackData()[0].condition.metal, Rarity::SILVER);
    EXPECT_EQ(lineUp.GetSynergyFeedbackData()[0].condition.stars, 3);
    // Source power 80 + 0.5 * 10 = 85 adds +8.5 % on top of the midfield +100 %.
    EXPECT_EQ(lineUp.GetUnitAtPosition(11)->GetAreaStat(EStatType::PASS), c.active ? 208 : 200);
  }
}

TEST(SynergyRuleTest, EmptyConditionSlotStillReportsFeedback) {
  // Slot 16 is neither in the mask nor filled, so the condition cannot hold. Slot 13 is empty as
  // well, yet it is still named as a target below.
  auto f = MakeFormation("f", Mask({11, 12}),
                         {{0, Condition(16, 1, 1), 0, Multiply(11, "[0,2]", "[12,13]")}});
  LineUp lineUp(0, f,
                Slots({{11, MakeUnit("a", "1", EUnitType::MIDFIELDER, 1, 10, 1)},
                       {12, MakeUnit("b", "2", EUnitType::MIDFIELDER, 1, 10, 1)}}));
  const auto& fb = lineUp.GetSynergyFeedbackData();
  // One entry per target slot, not per stat: two stats and two targets give 2 entries, not 4.
  ASSERT_EQ(fb.size(), 2u);
  EXPECT_FALSE(fb[0].condition.isActive);
  EXPECT_EQ(fb[0].condition.position, 16);
  EXPECT_EQ(fb[0].modifier.slotFrom, 11);
  EXPECT_EQ(fb[0].modifier.slotTo, 12);
  EXPECT_EQ(fb[1].modifier.slotTo, 13);
  EXPECT_FALSE(fb[1].modifier.isArea);
  // The midfield doubling alone takes 10 to 20; the inactive rule adds nothing.
  EXPECT_EQ(lineUp.GetUnitAtPosition(12)->GetAreaStat(EStatType::PASS), 20);
}

TEST(SynergyRuleTest, RulesRunInCatalogOrder) {
  // Rule 1 boosts the unit in 17 from the unit in 16; rule 2 then passes 17's larger power on.
  std::vector<RuleText> rules = {
      {0, Condition(16, 1, 1), 0, Multiply(16, "[0]", "[17]")},
      {0, Condition(17, 1, 1), 0, Multiply(17, "[0]", "[18]")},
  };
  auto units = Slots({{16, MakeUnit("a", "1", EUnitType::FORWARD, 100, 0, 0)},
                      {17, MakeUnit("b", "2", EUnitType::FORWARD, 100, 0, 0)},
                      {18, MakeUnit("c", "3", EUnitType::FORWARD, 100, 0, 0)}});
  LineUp ordered(0, MakeFormation("f", Mask({16, 17, 18}), rules), units);
  // 17: 100 * 1.10 = 110; 18: 100 * (1 + 11/100) = 111.
  EXPECT_EQ(ordered.GetUnitAtPosition(17)->GetAreaStat(EStatType::ATTACK), 110);
  EXPECT_EQ(ordered.GetUnitAtPosition(18)->GetAreaStat(EStatType::ATTACK), 111);
  // With the order swapped, 17 passes on its power before 16 has raised it, so 18 gains 10 % of
  // 100 and ends at 110 instead of 111.
  std::swap(rules[0], rules[1]);
  LineUp reversed(0, MakeFormation("g", Mask({16, 17, 18}), rules), units);
  EXPECT_EQ(reversed.GetUnitAtPosition(18)->GetAreaStat(EStatType::ATTACK), 110);
  // Re-evaluation starts from scratch: no boost accumulates over changes.
  ordered.RefreshSynergies();
  ordered.RefreshSynergies();
  EXPECT_EQ(ordered.GetUnitAtPosition(18)->GetAreaStat(EStatType::ATTACK), 111);
}

TEST(SynergyRuleTest, AreaRuleAddsTheSourceTotalsOnTopOfTheArea) {
  // The unit in 22 both meets the condition and is the source. Each listed stat is added to each
  // listed area, and the feedback again has one entry per target.
  auto f =
      MakeFormation("f", Mask({22}), {{0, Condition(22, 1, 1), 1, AreaAdd(22, "[0,1]", "[0,2]")}});
  LineUp lineUp(0, f, Slots({{22, MakeUnit("a", "1", EUnitType::FORWARD, 30, 4, 7)}}));
  const auto& fb = lineUp.GetSynergyFeedbackData();
  ASSERT_EQ(fb.size(), 2u);
  EXPECT_TRUE(fb[0].modifier.isArea);
  EXPECT_EQ(fb[0].modifier.slotTo, 0);
  EXPECT_EQ(fb[1].modifier.slotTo, 2);
  // Attack area: 60 from the row plus 60 added; defense 7 + 7.
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::ATTACK), 120);
  // The row doubles attack (30 to 60) but not defense, so the unit's 7 counts once from the row
  // and once from the rule.
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::ATTACK, EStatType::DEFENSE), 14);
  // Defense area: base 0 plus 60 (clamped minimum 1 does not apply).
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::DEFENSE, EStatType::ATTACK), 60);
  // The midfield is no target and holds no unit, so it stays at the minimum of 1.
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::ATTACK), 1);
}

TEST(SynergyRuleTest, EmptySourceSlotIsSkipped) {
  // The condition holds (slot 11 is filled) but the modifier's source slot 12 is empty.
  auto f = MakeFormation("f", Mask({11}),
                         {{0, Condition(11, 1, 1), 0, Multiply(12, "[2]", "[11]")},
                          {0, Condition(11, 1, 1), 1, AreaAdd(12, "[2]", "[1]")}});
  // Both kinds of modifier are tried, and both name the empty slot 12 as their source.
  LineUp lineUp(0, f, Slots({{11, MakeUnit("a", "1", EUnitType::MIDFIELDER, 1, 10, 1)}}));
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData()[0].condition.isActive);
  // The unit's own 10, doubled in midfield, is unchanged, and so is the area total below: a
  // missing source adds nothing and does not stop the line-up from being built.
  EXPECT_EQ(lineUp.GetUnitAtPosition(11)->GetAreaStat(EStatType::PASS), 20);
  EXPECT_EQ(lineUp.GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::PASS), 20);
}

TEST(SynergyRuleTest, UnreadableRulesNeverApply) {
  struct Case {
    int conditionType;
    std::string condition;
    int modifierType;
    std::string modifier;
  };
  // Each case spoils one part of a rule that is otherwise well formed, so a failure points at that
  // part alone.
  const Case cases[] = {
      {0, Condition(24, 1, 1), 0, Multiply(11, "[2]", "[12]")},  // condition slot past the grid
      {0, Condition(11, 4, 1), 0, Multiply(11, "[2]", "[12]")},  // metal 4
      {0, Condition(11, 1, 1), 0, Multiply(-1, "[2]", "[12]")},  // source slot
      {0, Condition(11, 1, 1), 0, Multiply(11, "[3]", "[12]")},  // stat type 3
      {0, Condition(11, 1, 1), 0, Multiply(11, "[2]", "[30]")},  // target slot
      {0, Condition(11, 1, 1), 1, AreaAdd(11, "[2]", "[3]")},    // area 3
      {0, "not json", 0, Multiply(11, "[2]", "[12]")},
      {0, Condition(11, 1, 1), 0, "{\"positionFrom\":\"x\"}"},
      {7, Condition(11, 1, 1), 0, Multiply(11, "[2]", "[12]")},  // unknown condition type
      {0, Condition(11, 1, 1), 5, Multiply(11, "[2]", "[12]")},  // unknown modifier type
  };
  for (const Case& c : cases) {
    // A new list for each case, so that a message from an earlier one cannot satisfy the check
    // below.
    std::vector<std::string> errors;
    // Create hands back a rule object even when the texts cannot be read. Callers have to ask
    // IsValid, and the reasons are appended to the error list.
    SynergyRule rule =
        SynergyRule::Create(c.conditionType, c.condition, c.modifierType, c.modifier, &errors);
    EXPECT_FALSE(rule.IsValid()) << c.condition << " " << c.modifier;
    EXPECT_FALSE(errors.empty());
  }
  auto f = MakeFormation("f", Mask({11, 12}),
                         {{0, Condition(11, 4, 1), 0, Multiply(11, "[2]", "[12]")}});
  LineUp lineUp(0, f,
                Slots({{11, MakeUnit("a", "1", EUnitType::MIDFIELDER, 1, 10, 1)},
                       {12, MakeUnit("b", "2", EUnitType::MIDFIELDER, 1, 10, 1)}}));
  // An unreadable rule does not spoil its formation: the line-up is still built, and the rule
  // gives neither feedback nor a boost.
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData().empty());
  EXPECT_EQ(lineUp.GetUnitAtPosition(12)->GetAreaStat(EStatType::PASS), 20);
}

TEST(SynergyRuleTest, AbsentFieldsKeepDefaults) {
  std::vector<std::string> errors;
  // Stars, stats and target positions are left out. The metal cannot be, because its default of 0
  // is out of range.
  SynergyRule rule =
      SynergyRule::Create(0, "{\"position\":3,\"metal\":1}", 0, "{\"positionFrom\":3}", &errors);
  EXPECT_TRUE(rule.IsValid());
  EXPECT_TRUE(errors.empty());
}

// The balancing data of a rule reads as JSON does, whatever its spacing, key escapes, repeated
// keys or number forms: the plain short objects and everything else give the same values and the
// same messages.
TEST(SynergyRuleTest, BalancingDataReadsAsJsonDoes) {
  // A null error marks a text that must be read, and then the three numbers are compared.
  // Otherwise the numbers are ignored and only the message counts.
  struct ConditionCase {
    const char* text;
    int position, metal, stars;  // when read
    const char* error;           // else the message
  };
  // Some choices are easy to miss. A null value leaves the field at 0, and unknown keys are
  // ignored. 7.0 and 7e0 are refused although they are whole, because the number has to be written
  // as an integer. 3000000000 is valid JSON but exceeds a 32-bit int, and 12345678901234567890
  // exceeds even a signed 64-bit one; both give the same range message. A leading zero, as in 07,
  // is a syntax error.
  const ConditionCase conditions[] = {
      {R"({"position":14,"metal":3,"stars":1})", 14, 3, 1, nullptr},
      {" {\n \"position\" : 14 ,\t\"metal\":2, \"stars\":4 }\r\n", 14, 2, 4, nullptr},
      {R"({"position":3,"metal":1,"stars":-2})", 3, 1, -2, nullptr},
      {R"({"position":3,"position":5,"metal":1})", 5, 1, 0, nullptr},  // the last one holds
      {R"({"posit\u0069on":7,"metal":1})", 7, 1, 0, nullptr},
      {R"({"position":null,"metal":1,"stars":2})", 0, 1, 2, nullptr},
      {R"({"position":-0,"metal":1})", 0, 1, 0, nullptr},
      {R"({"pösition":3,"metal":1,"other":[1,2]})", 0, 1, 0, nullptr},
      {R"({"position":7.0,"metal":1})", 0, 0, 0, "\"position\" is not an integer"},
      {R"({"position":7e0,"metal":1})", 0, 0, 0, "\"position\" is not an integer"},
      {R"({"position":[7],"metal":1})", 0, 0, 0, "\"position\" is not an integer"},
      {R"({"position":1,"metal":1,"stars":3000000000})", 0, 0, 0, "\"stars\" is out of range"},
      {R"({"position":1,"metal":1,"stars":-12345678901234567})", 0, 0, 0,
       "\"stars\" is out of range"},
      {R"({"position":1,"metal":1,"stars":12345678901234567890})", 0, 0, 0,
       "\"stars\" is out of range"},
      {R"({})", 0, 0, 0, "condition metal 0 is out of range"},
      {R"({"position":7,"metal":1} x)", 0, 0, 0, "balancing data is not a JSON object"},
      {R"({"position":07,"metal":1})", 0, 0, 0, "balancing data is not a JSON object"},
      {R"({"position":1,})", 0, 0, 0, "balancing data is not a JSON object"},
      {R"({"position":1 "metal":1})", 0, 0, 0, "balancing data is not a JSON object"},
      {R"({"position":-,"metal":1})", 0, 0, 0, "balancing data is not a JSON object"},
      {R"([1,2])", 0, 0, 0, "balancing data is not a JSON object"},
      {"", 0, 0, 0, "balancing data is not a JSON object"},
  };
  for (const ConditionCase& c : conditions) {
    SCOPED_TRACE(c.text);
    std::string error;
    // FromJson returns null on failure and puts the reason into error.
    auto read = UnitPositionFrameRoleCondition::FromJson(c.text, &error);
    if (c.error != nullptr) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(error, c.error);
      continue;
    }
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->position, c.position);
    EXPECT_EQ(static_cast<int>(read->metal), c.metal);
    EXPECT_EQ(read->stars, c.stars);
  }

  struct ModifierCase {
    const char* text;
    int from;
    std::vector<int> stats, to;
    const char* error;
  };
  // Keys may come in any order, and a missing list reads as empty. The messages tell a value that
  // is no list from a list with a bad element, while a syntax error inside a list, such as a
  // trailing comma, rejects the whole text with the general message.
  const ModifierCase modifiers[] = {
      {R"({"positionFrom":14,"stats":[0, 2],"positionsTo":[]})", 14, {0, 2}, {}, nullptr},
      {R"({"positionsTo":[ 1 ,2,23 ],"positionFrom":0})", 0, {}, {1, 2, 23}, nullptr},
      {R"({"positionFrom":14,"stats":0})", 0, {}, {}, "\"stats\" is not a list"},
      {R"({"positionFrom":14,"stats":[0,1.5]})",
       0,
       {},
       {},
       "\"stats\" holds a value that is not an integer"},
      {R"({"positionFrom":14,"stats":[0],"positionsTo":[3000000000]})",
       0,
       {},
       {},
       "\"positionsTo\" holds a value out of range"},
      {R"({"positionFrom":14,"stats":[0],"positionsTo":[1,2,]})",
       0,
       {},
       {},
       "balancing data is not a JSON object"},
      {R"({"positionFrom":14,"stats":[0],"positionsTo":[1 2]})",
       0,
       {},
       {},
       "balancing data is not a JSON object"},
  };
  for (const ModifierCase& c : modifiers) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto read = PositionMultiplyStatModifier::FromJson(c.text, &error);
    if (c.error != nullptr) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(error, c.error);
      continue;
    }
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->positionFrom, c.from);
    std::vector<int> stats;
    // Turned back into plain numbers so that they compare with the numbers written in the case.
    for (EStatType stat : read->stats) stats.push_back(static_cast<int>(stat));
    EXPECT_EQ(stats, c.stats);
    EXPECT_EQ(read->positionsTo, c.to);
  }
}

TEST(SynergyRuleTest, FeedbackText) {
  // The first inner group is metal, stars, active flag and position; the second is source slot,
  // target slot and area flag. The text prints the position first, although it is stored last.
  std::vector<SynergyFeedbackData> list = {{{Rarity::SILVER, 3, true, 16}, {16, 11, false}}};
  EXPECT_EQ(SynergyRule::LogFeedbackData(list),
            "Select me!\nCondition (Position=16, Frame=SILVER, Stars=3, IsActive=True), "
            "Modifier(SlotFrom=16, SlotTo=11, IsArea=False)");
}

}  // namespace
}  // namespace zq
