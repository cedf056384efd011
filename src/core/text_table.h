#pragma once
// Every key of texts.json the game reads, with the wording used when the key is missing.
#include <string>
#include <string_view>

#include "core/game_config.h"
#include "platform/random.h"

namespace cupid {

struct TextKey {
  std::string_view path;
  std::string_view fallback;  // for list keys: what stands in when the list is empty
};

namespace texts {

// game
inline constexpr TextKey WEEKDAY_NAMES{"game.weekday_names", ""};
inline constexpr TextKey NO_AP{"game.no_ap", "行动力不足"};
inline constexpr TextKey SLOT_WAIT_PICK{"game.slot_wait_pick", "点手牌"};
inline constexpr TextKey NEED_SLOT{"game.need_slot", "槽位未填满"};
inline constexpr TextKey NEED_CARD{"game.need_card", "{types}卡"};
// fatigue (lists; "{name}" is the person's display name)
inline constexpr TextKey SOFT_TOAST{"fatigue.soft_toast", ""};
inline constexpr TextKey PLAYER_SOFT_TOAST{"fatigue.player_soft_toast", ""};
inline constexpr TextKey HARD_TOAST{"fatigue.hard_toast", "%s 最近太累了，需要休息"};
inline constexpr TextKey PLAYER_HARD_TOAST{"fatigue.player_hard_toast", "%s 最近太累了，需要休息"};
// settlement
inline constexpr TextKey PENDING_TEXT{
    "settlement.pending_text",
    "安排没有完成，这次没有执行。事件继续留在城里（倒计时不变），角色与行动卡已退回。"};
inline constexpr TextKey IDLE_TEXTS{"settlement.idle_texts", ""};
inline constexpr TextKey IDLE_TAG{"settlement.idle_tag", "空转日"};
inline constexpr TextKey RANDOM_TITLE{"settlement.random_title", "城市脉动"};
// exam
inline constexpr TextKey JUDGE_PASS{"exam.judge_pass", "考核通过。"};
inline constexpr TextKey JUDGE_FAIL{"exam.judge_fail", "考核失误。"};
inline constexpr TextKey REPORT_ANOMALY{"exam.report_anomaly", ""};
inline constexpr TextKey DEAL_ACCEPTED_RESULT{"exam.deal_accepted_result", ""};
inline constexpr TextKey DEAL_REFUSED_RESULT{"exam.deal_refused_result", ""};
inline constexpr TextKey ANNOUNCE_TEXT{"exam.announce_text", ""};
inline constexpr TextKey ANNOUNCE_HINT{"exam.announce_hint", ""};
inline constexpr TextKey DEAL_TEXT{"exam.deal_text", ""};
// f6: risk chips, one entry per tier 0 to 3
inline constexpr TextKey EMOTION_LABELS{"f6.emotion_labels", "—"};
inline constexpr TextKey EMOTION_DESCS{"f6.emotion_descs", ""};
inline constexpr TextKey HATE_LABELS{"f6.hate_labels", "无痕"};
inline constexpr TextKey HATE_DESCS{"f6.hate_descs", ""};
// deal_cards
inline constexpr TextKey DEAL_TOAST{"deal_cards.deal_toast",
                                    "【新的行动卡】我感受到丘比特徽章震动，一张新的行动卡滑入手牌中。"};
// for a card that cannot expire within the run
inline constexpr TextKey DEAL_TOAST_KEEPABLE{
    "deal_cards.deal_toast_keepable",
    "【新的行动卡】我感受到丘比特徽章震动，一张新的行动卡滑入手牌中。它撑得到考核结束，不用也行。"};
// intro
inline constexpr TextKey INTRO_TITLE{"intro.title", "这是你的第一批任务对象"};
inline constexpr TextKey INTRO_SUB{"intro.sub",
                                   "熟悉他们的性格和职业，在城市中安排发生的事件。关系都在你手中掌控。"};
inline constexpr TextKey INTRO_CONFIRM{"intro.confirm", "开始第一天的工作"};
// join
inline constexpr TextKey JOIN_TITLE{"join.title", "请选择本轮加入城市的角色"};
inline constexpr TextKey JOINED_TOAST{"join.joined_toast", "{name} 加入了这座城市"};
inline constexpr TextKey JOIN_SKIP_NAME{"join.skip_name", "暂不加入"};
inline constexpr TextKey JOIN_SKIP_DESC{"join.skip_desc", "保持现状"};

// rules: the handbook's first tab, a heading and a list of lines per section; any line may
// name the balance numbers of core/balance_numbers.h
inline constexpr TextKey RULES_FIRST_PAGE_TITLE{"rules.first_page_title", "手册第一页"};
inline constexpr TextKey RULES_FIRST_PAGE{"rules.first_page",
                                          "第一行：卡，是要用的。第二行：丘比特，不得爱上人类。"};
inline constexpr TextKey RULES_DAY_TITLE{"rules.day_title", "一天"};
inline constexpr TextKey RULES_DAY{"rules.day", "实习 {total_days} 天，每天 {ap_per_day} 点行动力。"};
inline constexpr TextKey RULES_CARDS_TITLE{"rules.cards_title", "行动卡"};
inline constexpr TextKey RULES_CARDS{"rules.cards", "行动卡到手 {card_expire_days} 天后的日末过期。"};
inline constexpr TextKey RULES_LABELS_TITLE{"rules.labels_title", "关系"};
inline constexpr TextKey RULES_LABELS{
    "rules.labels", "互相的好感都到 {friend_min} 是朋友，都到 {ambiguous_min} 是暧昧；一方跌到 {enemy_max} 就是仇人。"};
inline constexpr TextKey RULES_EXAMS_TITLE{"rules.exams_title", "周考"};
inline constexpr TextKey RULES_EXAMS{"rules.exams", "第 {exam_days} 天结算周考，通过心动 +{exam_pass_love}。"};
inline constexpr TextKey RULES_ENDINGS_TITLE{"rules.endings_title", "结局"};
inline constexpr TextKey RULES_ENDINGS{"rules.endings",
                                       "第 {total_days} 天结束时，心动和怨力决定你的去向。"};

}  // namespace texts

// A single text, or its fallback when the path is missing.
std::string text(const GameConfig& cfg, const TextKey& key);
// One entry of a list key chosen uniformly with rng; "" when the list is empty.
std::string random_text(const GameConfig& cfg, const TextKey& key, Rng& rng);
// The entry at index modulo the list's length; the key's fallback when the list is empty.
std::string cycled_text(const GameConfig& cfg, const TextKey& key, int index);
// The entry at index; the key's fallback when the list has no such entry.
std::string indexed_text(const GameConfig& cfg, const TextKey& key, int index);

}  // namespace cupid
