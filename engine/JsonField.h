#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

namespace Engine {

// One serializable member of a record: its JSON key and a pointer to the member.
template <class Record, class Member>
struct JsonFieldOf {
    using RecordType = Record;
    using MemberType = Member;
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonFieldOf<Record, Member> JsonField(std::string_view name, Member Record::*member) {
    return {name, member};
}

// A number member that only holds values within [low, high]: reading one outside is a JsonError naming
// the field, the value and the range, so a record read from outside never carries a value the code
// would overflow or misread. Writing is not checked.
template <class Record, class Member>
struct JsonBoundedFieldOf : JsonFieldOf<Record, Member> {
    Member low;
    Member high;
};

template <class Record, class Member>
requires std::is_arithmetic_v<Member> &&
    (!std::is_same_v<Member, bool>)constexpr JsonBoundedFieldOf<Record, Member> JsonField(
        std::string_view name, Member Record::*member, std::type_identity_t<Member> low,
        std::type_identity_t<Member> high) {
    return {{name, member}, low, high};
}

// A record lists its fields, in declaration order, from a static JsonFields() returning a tuple of
// JsonField(...) values.
template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

}  // namespace Engine
