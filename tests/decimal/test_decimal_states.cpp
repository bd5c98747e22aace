// frm11's table of states without widgets: every state a user can reach meets the rules that
// Execute relies on, and Clear sets every group.
#include <QtTest>

#include "decimal/decimal_states.h"
#include "tests/state_model.h"

using namespace tolvane;

class TestDecimalStates : public QObject {
    Q_OBJECT
private slots:
    void everyReachableStateMeetsTheRules() {
        const model::Exploration explored = model::Explore({DecimalStatesAfter, true});
        QVERIFY2(explored.fault.isEmpty(), qPrintable(explored.fault));
        // Every choice frm11 offers was made somewhere on the way.
        for (Choice choice :
             {Choice::StandardDimension, Choice::LimitDimensions, Choice::GeneralTolerance,
              Choice::SpecifiedTolerance, Choice::MaxMinType, Choice::MaxOrMin, Choice::GeneralSlot,
              Choice::SymmetricChecked, Choice::SymmetricUnchecked, Choice::OneSidedChecked,
              Choice::OneSidedUnchecked, Choice::PlusSide, Choice::MinusSide})
            QVERIFY2(explored.choicesMade.contains(static_cast<int>(choice)),
                     qPrintable(model::Name(choice)));
    }

    // Clear puts every group in its opening state, whatever was chosen before.
    void clearSetsEveryGroup() {
        const ConverterStates reset = DecimalStatesAfter(Choice::Reset);
        QVERIFY(reset.dimensionTypeOff);
        QVERIFY(reset.toleranceType && reset.maxMin && reset.dimension && reset.generalTolerance &&
                reset.specified && reset.oneSided && reset.symmetric && reset.memo);
    }
};

QTEST_GUILESS_MAIN(TestDecimalStates)
#include "test_decimal_states.moc"
