#pragma once
// The Tab key's rule as the README states it, written out here apart from the program's own code
// (widgets/TabOrder), so that the walks through the windows judge the program by the rule and a wrong
// rule in the program cannot make its test wrong with it. Fixed cases with their answers spelled out
// hold both this and the program's functions to the rule (TabRuleTest.cpp).
class QRect;
class QWidget;

namespace km391::test {

// What stands at a is read before what stands at b: two places on one line (side by side for more than
// half the height of the shorter) go left first, otherwise the higher goes first.
bool RuleReadsBefore(const QRect& a, const QRect& b);

// A frame whose controls Tab takes one after another: a group box, a tab control, a panel with a frame
// drawn around it.
bool RuleIsFrame(const QWidget* widget);

} // namespace km391::test
