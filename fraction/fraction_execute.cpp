#include "fraction/fraction_execute.h"

#include <cstdint>
#include <initializer_list>

#include "fraction/fraction_method_texts.h"
#include "fraction/fraction_text.h"
#include "rules/arithmetic.h"

namespace tolvane {
namespace {

constexpr MessageId kBadDimension = MessageId::MsgFracBadDimension;

// The fraction converter over one arithmetic A. Every value is kept with 2 decimals.
template <typename A>
struct FractionCore {
    using Value = typename A::Value;

    // Reads one box's fraction and gives its millimetre value. A fraction that passed its tests
    // but has no millimetre value (not a number, a zero denominator, beyond the range) gives
    // MsgFracBadDimension.
    static std::optional<MessageId> ReadMm(std::string_view text, FractionBox box, Value& mm) {
        // Digits over digits, neither piece 0, as nearly every box holds: a fraction that passes
        // every test, its pieces read once (over the batch bench's list 5.3 % fewer instructions
        // than the tests and the pieces' texts read again).
        std::uint64_t numerator = 0;
        std::uint64_t denominator = 0;
        if (FractionWholeParts(text, numerator, denominator) && numerator != 0 &&
            denominator != 0) {
            std::optional<Value> value = A::FractionMm(numerator, denominator);
            if (!value) return A::Beyond(kBadDimension);
            mm = std::move(*value);
            return std::nullopt;
        }
        const auto read = ReadFractionText(text, box);
        if (const auto* message = std::get_if<MessageId>(&read)) return *message;
        const FractionPieces& pieces = std::get<FractionPieces>(read);
        std::optional<Value> value = A::FractionMm(pieces.numerator, pieces.denominator);
        if (!value) return A::UnreadFraction(pieces.numerator, pieces.denominator, kBadDimension);
        mm = std::move(*value);
        return std::nullopt;
    }

    static constexpr DecimalRounding kRound = DecimalRounding::HalfAwayFromZero;

    // A value of the result: what it means, and how it is brought to 2 decimals.
    struct Item {
        Field field;
        const Value* value;
        DecimalRounding rounding = kRound;
    };

    // The values brought to 2 decimals; with `unconverted`, each as it is as well. Any text
    // beyond the range gives the same message.
    static std::optional<MessageId> Put(std::initializer_list<Item> items, bool unconverted,
                                        ConversionResult& r) {
        // Every method of a fraction keeps 2 decimals.
        constexpr int kDecimals = 2;
        for (const Item& item : items) {
            if (!A::WriteKeptText(*item.value, kDecimals, item.rounding,
                                  At(r.converted, item.field)))
                return A::Beyond(kBadDimension);
            if (unconverted && !A::WriteText(*item.value, At(r.raw, item.field)))
                return A::Beyond(kBadDimension);
        }
        r.decimals = kDecimals;
        return std::nullopt;
    }
    static constexpr bool kBoth = true;
    static constexpr bool kConvertedOnly = false;

    // The limits formed from the unrounded millimetre values (in single precision each stored),
    // to be rounded: the dimension plus the plus tolerance, and the dimension less the minus
    // amount.
    static std::optional<MessageId> FormToleranceLimits(const Value& dimMm, const Value& plusMm,
                                                        const Value& minusMm, Value& upper,
                                                        Value& lower) {
        std::optional<Value> up = A::Sum(plusMm, dimMm);
        std::optional<Value> down = A::Difference(dimMm, minusMm);
        if (!up || !down) return A::Beyond(kBadDimension);
        upper = std::move(*up);
        lower = std::move(*down);
        return std::nullopt;
    }

    static std::optional<MessageId> GeneralTolerance(const ConverterInputView& in,
                                                     ConversionResult& r) {
        Value dimMm{};
        if (auto m = ReadMm(in.dimension, FractionBox::Dim21, dimMm)) return m;
        static constexpr std::array<FractionBox, 4> kSlots{FractionBox::Tg21, FractionBox::Tg22,
                                                           FractionBox::Tg23, FractionBox::Tg24};
        std::size_t slot = 0;
        while (slot < kSlots.size() && !in.generalSlots[slot]) ++slot;
        if (slot == kSlots.size()) return MessageId::MsgFracBadTolerance;
        Value tolMm{};
        if (auto m = ReadMm(in.generalTexts[slot], kSlots[slot], tolMm)) return m;

        r.method = kRoundMethodText;
        r.form = ResultForm::General;
        if (auto m = Put({{Field::Dimension, &dimMm}, {Field::Tolerance, &tolMm}}, kBoth, r))
            return m;
        return std::nullopt;
    }

    static std::optional<MessageId> SymmetricTolerance(const ConverterInputView& in,
                                                       const Value& dimMm, ConversionResult& r) {
        Value tolMm{};
        if (auto m = ReadMm(in.symmetricText, FractionBox::Ts23, tolMm)) return m;
        Value upper{};
        Value lower{};
        // The lower limit subtracts the same ± value.
        if (auto m = FormToleranceLimits(dimMm, tolMm, tolMm, upper, lower)) return m;

        r.method = kRoundMethodText;
        r.form = ResultForm::SymmetricOrLimits;
        if (auto m = Put({{Field::Dimension, &dimMm}, {Field::Tolerance, &tolMm}}, kBoth, r))
            return m;
        if (auto m = Put({{Field::Upper, &upper}, {Field::Lower, &lower}}, kConvertedOnly, r))
            return m;
        return std::nullopt;
    }

    static std::optional<MessageId> SeparateTolerance(const ConverterInputView& in,
                                                      const Value& dimMm, ConversionResult& r) {
        Value plusMm{};
        Value minusMm{};
        if (!in.oneSided) {
            // The plus box is read completely before the minus box is looked at.
            if (auto m = ReadMm(in.plusText, FractionBox::Ts21, plusMm)) return m;
            if (auto m = ReadMm(in.minusText, FractionBox::Ts22, minusMm)) return m;
        } else if (in.plusSideOnly) {
            // The other side's 0 comes from the choice; its box is not read.
            if (auto m = ReadMm(in.plusText, FractionBox::Ts21, plusMm)) return m;
        } else if (in.minusSideOnly) {
            if (auto m = ReadMm(in.minusText, FractionBox::Ts22, minusMm)) return m;
        } else {
            return MessageId::MsgFracSelectSide;
        }
        Value upper{};
        Value lower{};
        if (auto m = FormToleranceLimits(dimMm, plusMm, minusMm, upper, lower)) return m;

        r.method = kRoundMethodText;
        r.form = ResultForm::PlusMinusOrLimits;
        if (auto m =
                Put({{Field::Dimension, &dimMm}, {Field::Plus, &plusMm}, {Field::Minus, &minusMm}},
                    kBoth, r))
            return m;
        if (auto m = Put({{Field::Upper, &upper}, {Field::Lower, &lower}}, kConvertedOnly, r))
            return m;
        return std::nullopt;
    }

    static std::optional<MessageId> SpecifiedTolerance(const ConverterInputView& in,
                                                       ConversionResult& r) {
        // The dimension is converted before the input kind is looked at.
        Value dimMm{};
        if (auto m = ReadMm(in.dimension, FractionBox::Dim21, dimMm)) return m;
        if (in.symmetricInput) return SymmetricTolerance(in, dimMm, r);
        if (in.separateInput) return SeparateTolerance(in, dimMm, r);
        return MessageId::MsgFracSelectSpecifiedInputType;
    }

    static std::optional<MessageId> MaxMinValue(const ConverterInputView& in, ConversionResult& r) {
        // The choice is tested before the dimension.
        if (!in.max && !in.min) return MessageId::MsgFracSelectMaxOrMin;
        Value dimMm{};
        if (auto m = ReadMm(in.dimension, FractionBox::Dim21, dimMm)) return m;

        // MAX cut, MIN raised, at 2 decimals.
        r.method = in.max ? kCutMethodText : kRaiseMethodText;
        r.form = in.max ? ResultForm::Max : ResultForm::Min;
        const Item item = in.max ? Item{Field::Max, &dimMm, DecimalRounding::TowardZero}
                                 : Item{Field::Min, &dimMm, DecimalRounding::TowardPlusInfinity};
        if (auto m = Put({item}, kBoth, r)) return m;
        return std::nullopt;
    }

    static std::optional<MessageId> LimitDimensions(const ConverterInputView& in,
                                                    ConversionResult& r) {
        // The upper limit is read before the lower limit's text is tested.
        Value upperMm{};
        Value lowerMm{};
        if (auto m = ReadMm(in.dimension, FractionBox::Dim21, upperMm)) return m;
        if (auto m = ReadMm(in.lowerDimension, FractionBox::Dim22, lowerMm)) return m;

        // The order of the two limits is not tested: the first box is shown as the upper limit.
        r.method = kRoundMethodText;
        r.form = ResultForm::Limits;
        if (auto m = Put({{Field::Upper, &upperMm}, {Field::Lower, &lowerMm}}, kBoth, r)) return m;
        return std::nullopt;
    }

    static std::optional<MessageId> Execute(const ConverterInputView& in, ConversionResult& r) {
        if (in.standardDimension) {
            if (in.generalTolerance) return GeneralTolerance(in, r);
            if (in.specifiedTolerance) return SpecifiedTolerance(in, r);
            if (in.maxMin) return MaxMinValue(in, r);
            return MessageId::MsgFracSelectToleranceType;
        }
        if (in.limitDimensions) return LimitDimensions(in, r);
        return MessageId::MsgFracSelectDimensionType;
    }
};

}  // namespace

std::optional<MessageId> ExecuteFraction(const ConverterInputView& inputs, Arithmetic arithmetic,
                                         ConversionResult& result, ResultTexts texts) {
    return ExecuteIn<FractionCore>(arithmetic, texts, inputs, result);
}

std::optional<MessageId> ExecuteFraction(const ConverterInputs& inputs, Arithmetic arithmetic,
                                         ConversionResult& result, ResultTexts texts) {
    return ExecuteIn<FractionCore>(arithmetic, texts, WithTexts<std::string_view>(inputs), result);
}

ConversionOutcome ExecuteFraction(const ConverterInputs& inputs, Arithmetic arithmetic) {
    return ExecuteIn<FractionCore>(arithmetic, WithTexts<std::string_view>(inputs));
}

}  // namespace tolvane
