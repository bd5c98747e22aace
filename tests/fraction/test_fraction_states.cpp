// frm21's table of states without widgets: every state a user can reach meets the rules that
// Execute relies on, and Clear sets every group the window has.
#include <QtTest>

#include "fraction/fraction_states.h"
#include "tests/state_model.h"

using namespace tolvane;

class TestFractionStates : public QObject {
    Q_OBJECT
private slots:
    void everyReachableStateMeetsTheRules() {
        const model::Exploration explored = model::Explore({FractionStatesAfter, false});
        QVERIFY2(explored.fault.isEmpty(), qPrintable(explored.fault));
        // Every choice frm21 offers was made somewhere on the way.
        for (Choice choice :
             {Choice::StandardDimension, Choice::LimitDimensions, Choice::GeneralTolerance,
              Choice::SpecifiedTolerance, Choice::MaxMinType, Choice::MaxOrMin, Choice::GeneralSlot,
              Choice::SymmetricInput, Choice::SeparateInput, Choice::OneSidedChecked,
              Choice::OneSidedUnchecked, Choice::PlusSide, Choice::MinusSide})
            QVERIFY2(explored.choicesMade.contains(static_cast<int>(choice)),
                     qPrintable(model::Name(choice)));
    }

    // Clear puts every group in its opening state; the window has no "±" check box.
    void clearSetsEveryGroup() {
        const ConverterStates reset = FractionStatesAfter(Choice::Reset);
        QVERIFY(reset.dimensionTypeOff);
        QVERIFY(reset.toleranceType && reset.maxMin && reset.dimension && reset.generalTolerance &&
                reset.specified && reset.oneSided && reset.memo);
        QVERIFY(!reset.symmetric);
    }
};

QTEST_GUILESS_MAIN(TestFractionStates)
#include "test_fraction_states.moc"
