// The one place the JSON library's templates for Value are compiled (see value.h).
#include "platform/value.h"

#include <type_traits>

// The dictionary instantiated below spells out its four template arguments by hand, while
// basic_json picks its own. Should a library upgrade change the comparator or allocator, the build
// stops here instead of emitting a type that Value does not use.
static_assert(std::is_same_v<cupid::Value::object_t,
                             cupid::IndexedObject<std::string, cupid::Value,
                                                  cupid::Value::default_object_comparator_t,
                                                  std::allocator<std::pair<const std::string,
                                                                           cupid::Value>>>>,
              "the dictionary compiled here must be the one inside Value");

// Each instantiation from here on answers an extern template line in value.h; removing one leaves
// users of that template with undefined symbols at link time.
template class nlohmann::basic_json<cupid::IndexedObject>;
template class std::vector<cupid::Value>;
template struct cupid::IndexedObject<
    std::string, cupid::Value, cupid::Value::default_object_comparator_t,
    std::allocator<std::pair<const std::string, cupid::Value>>>;
template class nlohmann::detail::lexer<cupid::Value, cupid::ValueTextInput>;
template class nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>;
// A member template is not emitted with its class, so each handler type the parser feeds needs its
// own line.
template bool
nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_parser<cupid::Value>*);
template bool
nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_callback_parser<cupid::Value>*);
template class nlohmann::detail::json_sax_dom_parser<cupid::Value>;
template class nlohmann::detail::json_sax_dom_callback_parser<cupid::Value>;
template class nlohmann::detail::serializer<cupid::Value>;
