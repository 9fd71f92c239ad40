#pragma once
#include <cstddef>

// The fixed order in which the module hands its commands to the command stack, the conditions
// of the runs of that order, and the places where the module's reactors are attached.
namespace VyRegistrationList
{
enum Condition
{
  kAlways,
  kPatternModule,    // the dynamic linker holds the "VyAssocPattern" module
  kBlockEditor,      // flag word 1 bit 0x100, or a custom-block service
  kConstraints,      // a constraint service
  kCustomBlocks,     // a custom-block service (the flag bit does not count)
  kSolidModeling,    // the resources' solid-modeling switch, asked afresh
  kSolidSet,         // the same switch, asked for the solid set and remembered
  kNoSolidSet,       // the remembered answer was no
  kNotPartner,       // the product id does not begin with "OOVCAD"
  kDynamicBlocks,    // dynamic blocks are supported
  k3dEntitySnaps,    // flag word 2 bit 0x800000
  kNotifications     // the application-notification switch is on
};

enum HostList
{
  kDocumentManager,
  kEditor,
  kLayoutManager
};

struct Entry
{
  int run;
  // The global name; empty where the class chooses its own name when asked.
  const wchar_t* globalName;
  // The command class; a row comes alive when the module has a member of that class.
  const char* className;
  // Removed only after its name is found in the command stack.
  bool presenceCheck;
};

struct Run
{
  int run;
  Condition condition;
};

struct Attachment
{
  int number;
  int afterRun;
  const char* reactorClass;
  HostList list;
};

// The order of detaching: the attachments taken away before the commands of `beforeRun`.
struct Detachment
{
  int beforeRun;
  int number;
};

template <class T>
struct Table
{
  const T* rows;
  std::size_t count;
  const T* begin() const { return rows; }
  const T* end() const { return rows + count; }
};

Table<Entry> Entries();
Table<Run> Runs();
Table<Attachment> Attachments();
Table<Detachment> Detachments();
} // namespace VyRegistrationList
