#pragma once
// The start screen's manual commands: the first-time users' guide and a
// section of the procedures manual, each of a chosen programme year; and
// the handlers of the hidden manual buttons.

class frmStartScreen;

void FirstTimeUsers(frmStartScreen* start);
void ProgramProceduresManual(frmStartScreen* start);
// The current year's software manual (the hidden General Help and
// Application Help buttons).
void OpenCurrentManual(frmStartScreen* start);
// The peak incentive worksheet of 2001 (the hidden Peak Worksheet button).
void OpenPeakWorksheet(frmStartScreen* start);
