/*
 * Checks the plain records built from JSON definitions: cards, event instances and people. Each is
 * created from a full definition and from a nearly empty one, so the tests fix both the derived
 * values, such as ids and last days, and the defaults used when a field is absent. No game is
 * needed, because the records work out these answers from their own data.
 */
#include <gtest/gtest.h>

#include "core/action_card.h"
#include "core/event_instance.h"
#include "core/person.h"

namespace cupid {
namespace {

TEST(ActionCard, CreateNamesAndDates) {
  Value def = Value::parse(R"({"id": "hate_1", "type": "恨意", "name": "旧账"})");
  // Gained on day 5 with 6 days to run and number 4: the last day is 5 + 6 = 11, and the uid joins
  // day and number.
  auto card = ActionCard::create(def, 5, 6, 4);
  EXPECT_EQ(card->uid, "card_5_4");
  EXPECT_EQ(card->expires_day, 11);
  EXPECT_EQ(card->days_left(11), 0);
  EXPECT_EQ(card->card_type, "恨意");
  EXPECT_TRUE(card->in_hand());
  card->used = true;
  EXPECT_FALSE(card->in_hand());
  auto bare = ActionCard::create(Value::object(), 1, 6, 1);
  EXPECT_EQ(bare->card_type, "牵引");
}

TEST(EventInstance, CardAcceptanceTable) {
  struct Case {
    const char* def;
    bool accepts_hate, accepts_passion, required;
  };
  // When a required list exists, optional types are not accepted, as the first row shows. A
  // required value that is a bare string instead of an array counts as absent, so in the last row
  // 恨意 is accepted only through the optional list.
  const Case cases[] = {
      {R"({"required_card_types": ["恨意"], "optional_card_types": ["纵情"]})", true, false, true},
      {R"({"optional_card_types": ["纵情"]})", false, true, false},
      {R"({})", false, false, false},
      {R"({"required_card_types": "恨意", "optional_card_types": ["恨意"]})", true, false, false},
  };
  for (const Case& c : cases) {
    Value def = Value::parse(c.def);
    auto ev = EventInstance::create(def, 1, 1);
    EXPECT_EQ(ev->accepts_card_type("恨意"), c.accepts_hate) << c.def;
    EXPECT_EQ(ev->accepts_card_type("纵情"), c.accepts_passion) << c.def;
    EXPECT_EQ(ev->card_required(), c.required) << c.def;
  }
}

TEST(EventInstance, IdsTitlesAndDeadlines) {
  Value def = Value::parse(R"({"id": "rain_meet", "title": "雨中相遇", "slots": [{}, {}]})");
  auto ev = EventInstance::create(def, 3, 12);
  EXPECT_EQ(ev->instance_id, "rain_meet_3_12");
  EXPECT_EQ(ev->title(), "雨中相遇");
  // Without deadline_days the event gets two days, 3 + 2 = 5, and it counts as expired on the
  // deadline day itself, not the day after.
  EXPECT_EQ(ev->deadline_day, 5);
  EXPECT_EQ(ev->remaining_days(5), 0);
  EXPECT_FALSE(ev->is_expired(4));
  EXPECT_TRUE(ev->is_expired(5));
  EXPECT_EQ(ev->ap_cost(), 1);
  ev->clear_arrangement();
  EXPECT_EQ(ev->assigned.size(), 2u);

  // An explicit 0 is kept and not replaced by the default, so the event expires on its spawn day,
  // 7.
  Value bare = Value::parse(R"({"deadline_days": 0})");
  auto anon = EventInstance::create(bare, 7, 1);
  EXPECT_EQ(anon->instance_id.rfind("ev_", 0), 0u);
  EXPECT_EQ(anon->title(), "未知事件");
  EXPECT_TRUE(anon->is_expired(7));
}

TEST(Person, FromDictDefaultsAndOwnLook) {
  auto p = Person::from_dict(Value::object());
  EXPECT_EQ(p->id, "");
  EXPECT_EQ(p->gender, "女");
  EXPECT_EQ(p->age, 25);
  EXPECT_EQ(p->personality, "亲切");
  EXPECT_EQ(p->occupation, "市民");
  EXPECT_EQ(p->possessiveness, 20);
  EXPECT_EQ(p->fatigue, 0);

  Value entry = Value::parse(R"({"id": "lin", "name": "林", "age": 31.9, "look": {"hair": 1}})");
  auto q = Person::from_dict(entry);
  // The person must own a copy of look: this write may not reach the entry it was read from. Age
  // 31.9 is cut to 31, not rounded.
  q->look["hair"] = 2;
  EXPECT_EQ(entry["look"]["hair"], 1);
  EXPECT_EQ(q->age, 31);
  EXPECT_EQ(q->display_name(), "林");
  q->is_player = true;
  EXPECT_EQ(q->display_name(), "你");
}

}  // namespace
}  // namespace cupid
