#pragma once
// The Energy Savings Calculator's entry from the start screen: a new
// calculator measure or the chooser of the existing ones.

class frmStartScreen;

// Asks whether to create a new calculator measure or edit an existing one.
void EnergySavingsCalculatorChoice(frmStartScreen* start);
// Asks for the measure's name, customer size and type, creates it in the
// holding project and opens the first sheet of its wizard.
void NewCalculatorMeasure(frmStartScreen* start);
// Shows the chooser of the calculator measures.
void EditCalculatorMeasure(frmStartScreen* start);
