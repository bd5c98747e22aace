#pragma once
// The working values of both converters' Execute operations: one record, alive for the whole
// run and shared by the decimal and fraction windows. Every case writes a value before it
// reads it, so nothing left by an earlier run changes a result.

#include <string>
#include <vector>

namespace tolvane {

struct WorkValues {
    // Inch values (single precision).
    float DimInch = 0;
    float LowerInch = 0;
    float GenTolInch = 0;
    float GenBandInch = 0;
    float LimitSpanInch = 0;
    float PlusTolInch = 0;
    float MinusTolInch = 0;
    float SpecBandInch = 0;
    std::string SpecKind;  // "aa", "ba", "ca" or "cb"

    // Millimetre values: unconverted, then converted.
    float DimMm = 0;
    float LowerMm = 0;
    float GenTolMm = 0;
    float PlusTolMm = 0;
    float MinusTolMm = 0;
    float ConvDimMm = 0;
    float ConvLowerMm = 0;
    float ConvGenTolMm = 0;
    float ConvPlusTolMm = 0;
    float ConvMinusTolMm = 0;
    float ConvTolUpperMm = 0;
    float ConvTolLowerMm = 0;

    // Dot positions (1-based, 0 when absent) and the MIN addend.
    float DotPos1 = 0;
    float DotPos2 = 0;
    float RaiseAddend = 0;

    // Text pieces of split inputs and scratch texts.
    std::vector<std::string> ScratchPieces1;
    std::vector<std::string> ScratchPieces2;
    std::vector<std::string> ScratchPieces3;
    std::string ScratchText1;
    std::string ScratchText2;
    std::string ScratchText3;
    std::string ScratchText4;

    // Validity flags of the fraction texts.
    bool DimTextOk = false;
    bool NumeratorOk = false;
    bool DenominatorOk = false;
    bool TolNumeratorOk = false;
    bool TolDenominatorOk = false;

    // Recorded choices of the fraction converter: 1 for MAX or the minus side, 0 for MIN or
    // the plus side.
    float MaxMinChoice = 0;
    float SideChoice = 0;

    // Scratch positions and counts of the fraction-text tests: where "/" was found and the
    // character counts of the first two pieces.
    float SlashPos = 0;
    float PieceLength1 = 0;
    float PieceLength2 = 0;
};

}  // namespace tolvane
