#include "rules/messages.h"

#include <array>
#include <cstddef>

namespace tolvane {
namespace {

using enum MessageId;
constexpr auto Info = MessageIcon::Information;
constexpr auto Warn = MessageIcon::Warning;

// Indexed by the id: entry i is the message of id i, in the enum's order. Decimal-converter and
// main-window titles have no blank before the full-width colon; the fraction converter's have one.
constexpr std::array kCatalogue{
    Message{MsgChooseConversionKind, "何れかの換算種別を選択して下さい。", "選択：", Info},
    Message{MsgDecSelectDimensionType, "「寸法タイプ」を選択して下さい。", "選択：", Info},
    Message{MsgDecSelectToleranceType, "「公差タイプ」を選択して下さい。", "選択：", Info},
    Message{MsgDecSelectMaxOrMin, "「MAX」か「MIN」を選択して下さい。", "選択：", Info},
    Message{MsgDecBadDimension, "寸法値の入力が正しくありません。\r正しい数値を入力して下さい。",
            "入力：", Info},
    Message{MsgDecNotHalfWidthNumber,
            "入力に全角英和数または半角英和が使われています。\r正しく半角数値を入力して下さい。",
            "入力：", Info},
    Message{MsgDecSelectGeneralTolerance, "一般公差の中から選択して下さい。", "選択：", Info},
    Message{MsgDecBadTolerance, "公差値の入力が正しくありません。\r正しい数値を入力して下さい。",
            "入力：", Info},
    Message{MsgDecSpecifiedToleranceDefect,
            "指定公差の公差内容において不備が発見されました。\r指定公差の内容を確認して下さい。",
            "注意：", Warn},
    Message{MsgDecToleranceTooFine,
            "指定公差及び限界寸法の換算基準において、\r0.00004インチ以下の公差範囲であった場合の\r"
            "換算方法は記述されていません。\r用途に合わせて御自身で換算して下さい。",
            "注意：", Warn},
    Message{MsgDecMinTooManyDigits,
            "MINの換算基準において、少数点以下７桁までは用意しましたが、\r"
            "インチ寸法においてこれほどの桁数があるとは思えません。\r"
            "用途に合わせて御自身で換算して下さい。",
            "注意：", Warn},
    Message{MsgFracSelectDimensionType, "寸法タイプの選択をして下さい。", "選択 ：", Info},
    Message{MsgFracSelectToleranceType, "公差タイプの選択をして下さい。", "選択 ：", Info},
    Message{MsgFracBadDimension, "寸法の値が正しくありません。", "入力 ：", Info},
    Message{MsgFracBadTolerance, "公差の値が正しくありません。", "入力 ：", Info},
    Message{MsgFracSelectSpecifiedInputType, "指定公差の入力タイプを選択して下さい。", "選択 ：",
            Info},
    Message{MsgFracSelectSide, "指定する側のラジオボタンを選択して下さい。", "選択 ：", Info},
    Message{MsgFracSelectMaxOrMin, "MAXまたはMINを選択して下さい。", "選択 ：", Info},
    Message{MsgExactBeyondRange,
            "厳密な計算では扱えない桁数です。数値は通常の書き方で30桁までにして下さい "
            "(beyond exact arithmetic: write numbers of up to 30 digits)",
            "入力：", Info},
};

constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].id != static_cast<MessageId>(i)) return false;
    return true;
}
// Every id, up to the last one, has its entry at its own index: no id is unknown.
static_assert(InIdOrder(), "the catalogue lists the ids in the enum's order");
static_assert(kCatalogue.size() == static_cast<std::size_t>(MsgExactBeyondRange) + 1,
              "the catalogue ends at the last id");

}  // namespace

const Message& MessageFor(MessageId id) {
    return kCatalogue[static_cast<std::size_t>(id)];
}

}  // namespace tolvane
