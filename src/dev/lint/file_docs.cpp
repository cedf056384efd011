/*
 * Builds one table of the content files, pairing a file name with the schema of its top-level
 * keys, a sentence on its purpose and a short JSON sample. The table is created at the first call
 * and then shared by reference, so its entries keep their addresses and their order from then on.
 * Schemas are held by address and texts as views of string literals; nothing here is parsed.
 */
#include "dev/lint/file_docs.h"

namespace cupid::lint {

// The samples are raw strings, which end at the first `)"`. A JSON value that closes with a
// bracket right before its quote would cut the sample short and needs a custom delimiter. Samples
// may leave keys out because check_record reports unknown keys and wrong kinds, not missing ones:
// the balance sample sets three keys and is still accepted.
const std::vector<FileDoc>& file_docs() {
  // Code that walks the table has to test `keys` before following it. The two skit files point at
  // the same schema, so a change to skits_file affects both.
  static const std::vector<FileDoc> docs{
      {"balance.json", &schema::balance,
       "The numbers of the rules. Every key has a built-in value, so a file that holds only the keys you change "
       "is enough.",
       R"({
  "total_days": 30,
  "exam_days": [7, 14, 21, 28],
  "fatigue": {"soft": 4}
})"},
      {"characters.json", &schema::characters, "The player's looks, the first townspeople and the recruits.",
       R"({
  "pool": [
    {
      "id": "c_baker",
      "name": "林小满",
      "gender": "男",
      "age": 31,
      "personality": "善妒",
      "occupation": "面包师",
      "possessiveness": 65,
      "look": {"hair_style": 2, "hair_color": "#3A2A20", "cloth_color": "#F2D7A0"}
    }
  ]
})"},
      {"events.json", &schema::events_file, "The events of the town map, the random town events and the pair random events.",
       R"({
  "events": [
    {
      "id": "m_umbrella",
      "title": "一把伞",
      "description": "{s0}和{s1}在同一个屋檐下躲雨，只有一把伞。",
      "category": "撮合",
      "deadline_days": 2,
      "spawn_conditions": [{"type": "pair_aff_between", "min": 0, "max": 50}],
      "slots": [{}, {"allow_player": true}],
      "optional_card_types": ["牵引"],
      "success_effects": [
        {"type": "CHANGE_AFFECTION_EACH", "value": 8},
        {"type": "CHANGE_LOVE", "value": 5}
      ],
      "success_texts": ["两个人挤在一把伞下，走完了整条街。"],
      "failure_text": "雨停了，两个人各自走散。"
    }
  ],
  "random_events": [{"text": "广场的喷泉今天修好了。", "love": 1}]
})"},
      {"cards.json", &schema::cards_file, "The action cards that can be dealt.",
       R"({
  "cards": [
    {"id": "pull_1", "type": "牵引", "name": "牵引卡·红线", "deal_weight": 3, "desc": "轻轻一拉。", "risk": "温和。"}
  ]
})"},
      {"texts.json", nullptr,
       "The wording of messages, report rows, overlays and the handbook's rules. Each key is a dotted path: "
       "`exam.judge_pass` is `judge_pass` inside the object `exam`.",
       R"({
  "game": {"no_ap": "行动力不足"},
  "exam": {"judge_pass": ["考核通过。", "又过了一周。"]}
})"},
      {"endings.json", &schema::endings_file,
       "The six endings and the verdicts on the townspeople. The game judges, on the last day: the hidden "
       "ending, then 心动事故, 恶魔, 转正, and 落选 when none fits; 失职 comes at once when a card expires.",
       R"({
  "endings": [
    {
      "id": "cupid_ending",
      "name": "转正",
      "title_color": "#E0708A",
      "desc": "第 {day} 天之后，城里多了几对恋人。",
      "condition_hint": "心动 ≥{cupid_love_min}，且怨力 <{hate_max}。",
      "quote_lines": [{"cond": "never_harm", "line": "你没拆散过谁。"}]
    }
  ],
  "citizen_verdicts": {"cupid_ending": {"lover_other": "找到了自己的人。", "stranger": "过得平平常常。"}}
})"},
      {"ending_skits.json", &schema::skits_file, "The skit and title card played before each ending screen.",
       R"({
  "title_cards": {"cupid_ending": {"sub": "考核结束：合格"}},
  "skits": {
    "cupid_ending": [
      {"speaker": "旁白", "text": "第三十天的傍晚。"},
      {"speaker": "考核官", "text": "坐吧。", "cond": "never_harm"}
    ]
  }
})"},
      {"guide_texts.json", &schema::skits_file, "The opening skit, under the id \"opening\"; `title_cards` is not read here.",
       R"({
  "skits": {
    "opening": [{"speaker": "旁白", "text": "天上的姻缘司，今年招了一批实习丘比特。"}]
  }
})"},
  };
  return docs;
}

}  // namespace cupid::lint
