// Project transfer: the walk over a project's tables, in one transaction.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"

namespace transfer {

// detail row of a measure left out is left out with it.
TransferState ProjectTransfer::DetailsOfWrittenMeasures(const ado::ConnectionPtr& source)
{
    const TransferState& s = State;
    IdMap written;
    for (const IdPair& m : s.MeasureMap)
        if (m.OldID > 0 && WasCopied(QStringLiteral("Measure"), m.OldID))
            written.push_back(m);
    const auto measures =
        std::count_if(s.MeasureMap.cbegin(), s.MeasureMap.cend(), [](const IdPair& m) { return m.OldID > 0; });
    if (written.size() == measures)
        return s;
    TransferState w;
    w.MeasureMap = written.isEmpty() ? kEmptyMap : written;
    for (IdMap* map : {&w.BuildingDetailMap, &w.BuildingDefMap, &w.StartStopTimesMap, &w.HoursPerMonthMap,
                       &w.MotorDetailsMap, &w.MotorFieldMeasurementMap, &w.OperatingPercentagesMap, &w.BoilerDetailMap,
                       &w.HVACDetailMap, &w.EconoCycleDetailMap})
        *map = kEmptyMap;
    try {
        CollectReferenceMaps(w, source, false);
    } catch (const std::exception&) {
        return s; // read once already: a failure now is the file's limits, which end the import
    }
    return w;
}

void ProjectTransfer::CopyProjectTables(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    const bool remap = s.ProjectIDs.NewID > 0;
    auto copy = [&](const char* table, const IdPair& pair, const char* key = "ID", const QString& name = QString()) {
        bool copied = false;
        Attempt(QStringLiteral("%1 %2").arg(QString::fromLatin1(table), QString::number(pair.OldID)), [&] {
            copied = CopyKeyedRows(QString::fromLatin1(table), pair, source, target, name, QString::fromLatin1(key));
        });
        return copied;
    };
    // Whether a record's row was written: on import, the rows that hang from
    // a record are copied only with it. A stored project opened keeps every
    // row as it is.
    auto held = [&](const char* table, const IdPair& pair) {
        return !remap || WasCopied(QString::fromLatin1(table), pair.OldID);
    };
    // Remaps a column of the copied row whose ID is the entry's new ID.
    auto remapCol = [&](const char* table, const char* column, const IdPair& entry, const IdMap& map,
                        const Reference& reference) {
        if (remap && entry.OldID > 0)
            Attempt(QStringLiteral("%1 of %2 %3")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(table), QString::number(entry.OldID)),
                    [&] {
                        RemapColumn(QString::fromLatin1(column), QString::fromLatin1(table), entry, map, target,
                                    reference);
                    });
    };
    // Rows of a measure that projects of this programme year have no place
    // for: the walk skips their table, and an import says so when the file
    // holds some.
    auto notHeld = [&](const char* table, const IdPair& m) {
        if (remap && m.OldID > 0 && SourceRowCount(source, QString::fromLatin1(table), m.OldID) > 0)
            LeftOut(QStringLiteral("The rows of %1 for measure %2 were left out: a %3 project cannot hold them")
                        .arg(QString::fromLatin1(table), QString::number(m.OldID), QString::number(ProgramYear)));
    };
    // A boiler measure keeps its rows in one of two layouts, by year.
    auto boilerNotHeld = [&](const char* table, const IdPair& m) {
        if (remap && m.OldID > 0 && SourceMeasureType(source, m.OldID) == kBoilerMeasureType)
            notHeld(table, m);
    };
    const QVariant none;        // a detail reference cleared
    const QVariant noRecord(0); // a record reference cleared, as the pages clear it

    if (remap) {
        // Records the user chose to use again are there already.
        if (s.SponsorIDs.Reused)
            s.Copied[QStringLiteral("Sponsor")].insert(s.SponsorIDs.OldID);
        for (const IdPair& def : std::as_const(s.BuildingDefMap))
            if (def.Reused)
                s.Copied[QStringLiteral("BuildingDef")].insert(def.OldID);
        // Without its project row nothing of the project may be kept.
        try {
            CopyKeyedRows(QStringLiteral("Project"), s.ProjectIDs, source, target, s.NewProjectName,
                          QStringLiteral("ID"));
        } catch (const std::exception& e) {
            throw ImportStopped{QStringLiteral("The project could not be copied: ") + ErrorText(e)};
        }
        if (!WasCopied(QStringLiteral("Project"), s.ProjectIDs.OldID))
            throw ImportStopped{QStringLiteral("The project could not be copied")
                                + (s.Problems.isEmpty() ? QString() : QStringLiteral(": ") + s.Problems.constLast())};
        SetColumnValue("SponsorID", "Project", s.ProjectIDs.NewID, s.SponsorIDs.NewID, target, "ID");
        if (s.SponsorIDs.OldID > 0)
            s.References.push_back({QStringLiteral("Project"), QStringLiteral("SponsorID"), s.ProjectIDs.NewID,
                                    s.ProjectIDs.OldID, QStringLiteral("Sponsor"), s.SponsorIDs.OldID, noRecord});
    } else {
        copy("Project", s.ProjectIDs, "ID", s.NewProjectName);
    }
    copy("Sponsor", s.SponsorIDs, "ID", s.NewSponsorName);
    Progress(71);
    for (const IdPair& c : s.CustomerMap) {
        copy("Customer", c);
        if (remap && c.OldID > 0 && held("Customer", c)) {
            SetColumnValue("SponsorID", "Customer", c.NewID, s.SponsorIDs.NewID, target, "ID");
            if (s.SponsorIDs.OldID > 0)
                s.References.push_back({QStringLiteral("Customer"), QStringLiteral("SponsorID"), c.NewID, c.OldID,
                                        QStringLiteral("Sponsor"), s.SponsorIDs.OldID, noRecord});
        }
    }
    Progress(72);
    for (const IdPair& site : s.SiteMap) {
        if (remap && !RequiredReferencesGiven(source, QStringLiteral("Site"), site))
            continue;
        copy("Site", site);
        if (!held("Site", site))
            continue;
        remapCol("Site", "CustomerID", site, s.CustomerMap, {"Customer", noRecord});
        copy("Meter", site, "SiteID");
    }
    Progress(73);
    for (const IdPair& m : s.MeasureMap) {
        if (remap && !RequiredReferencesGiven(source, QStringLiteral("Measure"), m))
            continue;
        copy("Measure", m);
        if (held("Measure", m))
            remapCol("Measure", "SiteID", m, s.SiteMap, {"Site", noRecord});
    }
    Progress(74);
    const TransferState used = remap ? DetailsOfWrittenMeasures(source) : TransferState();
    auto wanted = [&](const IdMap& map, const IdPair& entry) { return !remap || IDMapContains(entry.OldID, map); };
    Attempt(QStringLiteral("ProjectCustomer"), [&] {
        RewriteProjectLinks("ProjectCustomer", s.ProjectIDs, "CustomerID", s.CustomerMap, source, target, "Customer");
    });
    Attempt(QStringLiteral("ProjectSite"),
            [&] { RewriteProjectLinks("ProjectSite", s.ProjectIDs, "SiteID", s.SiteMap, source, target, "Site"); });
    Attempt(QStringLiteral("ProjectMeasure"), [&] {
        RewriteProjectLinks("ProjectMeasure", s.ProjectIDs, "MeasureID", s.MeasureMap, source, target, "Measure");
    });
    Progress(75);
    for (const IdPair& site : s.SiteMap)
        if (held("Site", site))
            copy("SiteEnergyUse", site, "SiteID");
    Progress(76);
    for (const IdPair& bd : s.BuildingDetailMap) {
        if (!wanted(used.BuildingDetailMap, bd))
            continue;
        copy("BuildingDetail", bd);
        // Built-in building types (1 to 17) are never remapped.
        remapCol("BuildingDetail", "BldgType", bd, s.BuildingDefMap, {"BuildingDef", noRecord, "BldgType > 17 AND ID"});
        remapCol("BuildingDetail", "StartStopTimes", bd, s.StartStopTimesMap, {"StartStopTimes", none});
    }
    Progress(77);
    for (const IdPair& t : s.StartStopTimesMap)
        if (wanted(used.StartStopTimesMap, t))
            copy("StartStopTimes", t);
    Progress(78);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("AirCompressorMeasure", m);
        // OpHoursID 0: the compressor's own hours, under its own ID.
        remapCol("AirCompressorMeasure", "OpHoursID", m, s.HoursPerMonthMap,
                 {"HoursPerMonth", none, "ID", m.OldID, true});
        copy("LightingMeasure", m);
        copy("LightingDetail", m);
        copy("LightingDetailCustom", m);
        for (const char* table : {"LightingControlMeasure", "LightingControlDetail", "LightingControlDetailCustom"}) {
            if (ProgramYear > 2001)
                copy(table, m);
            else
                notHeld(table, m);
        }
    }
    Progress(80);
    for (const IdPair& h : s.HoursPerMonthMap)
        if (wanted(used.HoursPerMonthMap, h))
            copy("HoursPerMonth", h);
    Progress(82);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("MotorMeasure", m);
        remapCol("MotorMeasure", "DetailIDE", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("MotorMeasure", "DetailIDP", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("MotorMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        copy("PVSDMeasure", m);
        remapCol("PVSDMeasure", "DetailID", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("PVSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        remapCol("PVSDMeasure", "OpPercentageIDE", m, s.OperatingPercentagesMap, {"OperatingPercentages", none});
        remapCol("PVSDMeasure", "OpPercentageIDP", m, s.OperatingPercentagesMap, {"OperatingPercentages", none});
    }
    Progress(83);
    for (const IdPair& d : s.MotorDetailsMap)
        if (wanted(used.MotorDetailsMap, d))
            copy("MotorDetails", d);
    Progress(84);
    for (const IdPair& f : s.MotorFieldMeasurementMap)
        if (wanted(used.MotorFieldMeasurementMap, f))
            copy("MotorFieldMeasurement", f);
    Progress(85);
    for (const IdPair& o : s.OperatingPercentagesMap)
        if (wanted(used.OperatingPercentagesMap, o))
            copy("OperatingPercentages", o);
    Progress(86);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        if (ProgramYear < 2003) {
            if (!copy("BoilerMeasure", m))
                boilerNotHeld("BoilerDetail", m);
            remapCol("BoilerMeasure", "ExistingBoiler", m, s.BoilerDetailMap, {"BoilerDetail", none});
            remapCol("BoilerMeasure", "ProposedBoiler", m, s.BoilerDetailMap, {"BoilerDetail", none});
            remapCol("BoilerMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
            notHeld("CoolRoofMeasure", m);
        } else {
            if (!copy("BoilerDetail", m))
                boilerNotHeld("BoilerMeasure", m);
            copy("CoolRoofMeasure", m);
        }
        copy("HVACMeasure", m);
        remapCol("HVACMeasure", "HVACDetail", m, s.HVACDetailMap, {"HVACDetail", none});
        remapCol("HVACMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
        copy("EconoCycleMeasure", m);
        remapCol("EconoCycleMeasure", "EconoCycleDetail", m, s.EconoCycleDetailMap, {"EconoCycleDetail", none});
        remapCol("EconoCycleMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
    }
    Progress(87);
    if (ProgramYear < 2003)
        for (const IdPair& b : s.BoilerDetailMap)
            if (wanted(used.BoilerDetailMap, b))
                copy("BoilerDetail", b);
    Progress(88);
    for (const IdPair& h : s.HVACDetailMap)
        if (wanted(used.HVACDetailMap, h))
            copy("HVACDetail", h);
    Progress(89);
    for (const IdPair& e : s.EconoCycleDetailMap)
        if (wanted(used.EconoCycleDetailMap, e))
            copy("EconoCycleDetail", e);
    Progress(90);
    for (int i = 0; i < s.BuildingDefMap.size(); ++i) {
        const IdPair& def = s.BuildingDefMap[i];
        if (def.OldID <= 17 || !wanted(used.BuildingDefMap, def))
            continue;
        copy("BuildingDef", def, "ID", s.BuildingDefNames.value(i));
        copy("WallDef", def);
        copy("WindowDef", def);
        copy("DoorDef", def);
        copy("HVACDef", def);
    }
    Progress(94);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("InjectionMolderMeasure", m);
        copy("DairyPumpMeasure", m);
        copy("CalcMeasure", m);
        copy("VSDMeasure", m);
        remapCol("VSDMeasure", "MotorDetail", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("VSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        remapCol("VSDMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
        copy("CalcDetail", m);
        copy("MVDetail", m);
        copy("GeneralMeasure", m);
        Progress(98);
        copy("MeasureDemand", m);
        copy("InstallMeasure", m);
        copy("Year1Measure", m);
    }
    Progress(99);
    copy("InstallReport", s.ProjectIDs);
    copy("Year1Report", s.ProjectIDs);
    if (remap)
        ClearReferencesToRowsNotWritten(source, target);
}

// Before an import writes: rows under the IDs it hands out that no record
// owns go, so that none of its records takes over another's leftovers.
void ProjectTransfer::RemoveRowsUnderNewIDs(const ado::ConnectionPtr& target)
{
    auto newIDs = [](const IdMap& map) {
        QVector<qint32> ids;
        for (const IdPair& pair : map)
            if (pair.OldID > 0 && pair.NewID > 0 && !pair.Reused)
                ids << pair.NewID;
        return ids;
    };
    RemoveOrphanRows(target, KeyOwner::Project, {State.ProjectIDs.NewID});
    RemoveOrphanRows(target, KeyOwner::Site, newIDs(State.SiteMap));
    RemoveOrphanRows(target, KeyOwner::Measure, newIDs(State.MeasureMap));
    RemoveOrphanRows(target, KeyOwner::BuildingDef, newIDs(State.BuildingDefMap));
}

TransferOutcome ProjectTransfer::CopyTransfer(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                              bool keepIDs, const ado::QueryBudget* budget)
{
    Progress(5);
    const bool collected = CollectProjectIDs(source);
    Progress(33);
    if (!collected)
        return TransferOutcome::Failed;
    try {
        PrepareBuildingDefMap(source, target, keepIDs);
        if (!keepIDs) {
            CheckSponsor(source);
            const bool assigned = AssignAllNewIDs(target);
            Progress(50);
            if (!assigned || State.ProjectIDs.NewID == 0) // some record could not get a new ID
                return TransferOutcome::Failed;
            PauseImportClock();
            const bool named = CheckTransferNames(source, target);
            ResumeImportClock();
            if (!named)
                return TransferOutcome::NotCopied;
        }
    } catch (const std::exception& e) {
        // A failure before the copy: nothing has been written.
        State.Problems << ErrorText(e);
        return TransferOutcome::Failed;
    }
    Progress(66);
    {
        // The copy is one transaction: a kill leaves the target as it was.
        ado::Transaction transaction(*target);
        if (!keepIDs)
            RemoveRowsUnderNewIDs(target);
        CopyProjectTables(source, target);
        CheckImportTime();
        if (budget && budget->Exceeded()) // a part of the file could not be read: nothing is kept
            return TransferOutcome::Failed;
        if (keepIDs) // opening a stored project: the working database notes where it comes from
            NoteProjectOrigin(target, source);
        transaction.Commit();
    }
    Progress(100);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}

} // namespace transfer
