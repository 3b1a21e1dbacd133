#pragma once
// A fleet-scale data set for trying the unit catalogues at the size of a
// large operator, and for the benchmarks: about 40 aircraft types (a few of
// them hidden), 100,000 catalogue entries, 20,000 installed units, the
// places and oils they name. One type has 5,000 airframe units; one entry
// (the main wheel of that type, replaced over and over across the fleet)
// has 10,000 installed units, the rest of the installed units spread over
// the other entries. The helicopter types also get main-rotor hub types
// (400 in all) and 20,000 installed hubs, 2,000 of them of one hub type.
// Every type has an engine of one model, and every type with an APU an APU
// of one model, whose units they share; 20,000 APU unit entries and 5,000
// installed APU units besides. See docs/fleet-data.md.

#include <QString>

class TADOConnection;

namespace fleet {

struct Size {
  int types = 40;            // aircraft types in all, the demo's included
  int hiddenTypes = 4;       // of them hidden ("Hide" in the name)
  int entries = 100000;      // catalogue entries in all
  int largestType = 5000;    // airframe entries of the largest type
  int installed = 20000;     // installed units in all
  int crowdedEntry = 10000;  // installed units of one entry
  int hubTypes = 400;        // main-rotor hub types in all
  int installedHubs = 20000; // installed hubs in all
  int crowdedHubType = 2000; // installed hubs of one hub type
  int apuEntries = 20000;    // APU unit entries in all
  int installedApu = 5000;   // installed APU units in all
};

struct Result {
  QString largestType; // the type with Size::largestType airframe entries
  QString crowdedType; // the type of the entry with the most installed units
  int crowdedIdName = 0;
  int entries = 0;   // catalogue entries in the database
  int installed = 0; // installed units in the database
  int types = 0;
  QString crowdedHubTipVS; // the type of the hub type with the most installed hubs
  int crowdedHubIdName = 0;
  int hubTypes = 0;      // hub types in the database
  int installedHubs = 0; // installed hubs in the database
  int apuEntries = 0;    // APU unit entries in the database
  int installedApu = 0;  // installed APU units in the database
  // The engine model every type has, and its unit kept alike in each.
  QString sharedEngine;
  QString sharedUnitName;
  QString sharedUnitDrawing;
};

// Adds the fleet to an open database made by db/create-databases.sh (with
// or without the demo data), in one transaction.
Result Fill(TADOConnection& connection, const Size& size = {});

// Creates NALET.FDB and REPORT.FDB in dir (the schema, the demo data and
// the report templates, by the scripts under sourceDir/db) and fills the
// fleet. Raises std::runtime_error when a step fails.
Result Create(const QString& dir, const QString& sourceDir, const Size& size = {});

// The connection string of a database file on the embedded engine.
QString ConnectionString(const QString& path);

} // namespace fleet
