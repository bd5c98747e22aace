#pragma once
// The catalogue of every message the program shows to the user.

#include <string_view>
#include <variant>

namespace tolvane {

// The catalogue is indexed by the id: a new id takes its entry at the same place there.
enum class MessageId {
    MsgChooseConversionKind,
    MsgDecSelectDimensionType,
    MsgDecSelectToleranceType,
    MsgDecSelectMaxOrMin,
    MsgDecBadDimension,
    MsgDecNotHalfWidthNumber,
    MsgDecSelectGeneralTolerance,
    MsgDecBadTolerance,
    MsgDecSpecifiedToleranceDefect,
    MsgDecToleranceTooFine,
    MsgDecMinTooManyDigits,
    MsgFracSelectDimensionType,
    MsgFracSelectToleranceType,
    MsgFracBadDimension,
    MsgFracBadTolerance,
    MsgFracSelectSpecifiedInputType,
    MsgFracSelectSide,
    MsgFracSelectMaxOrMin,
    // Exact arithmetic only (the batch converter's --exact): a number beyond its bound.
    MsgExactBeyondRange,
};

enum class MessageIcon { Information, Warning };

struct Message {
    MessageId id;
    std::string_view text;  // lines joined by a single carriage return
    std::string_view title;
    MessageIcon icon;
};

// What an Execute gives: the one message that ends it, or its result.
template <typename Result>
using Outcome = std::variant<MessageId, Result>;

// The catalogue entry of a message; every id has one.
const Message& MessageFor(MessageId id);

}  // namespace tolvane
