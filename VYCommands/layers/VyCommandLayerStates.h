#pragma once
#include "CVyString.h"

class CVyCommandContext;
class CVyDatabase;
class CVyUserIO;

// The stAte option of -LAYER: the state prompt and its options over the drawing's named
// layer states. Run() gives kVyNormal to go back to the main prompt, or the code that ends
// the command.
class CVyCommandLayerStates
{
public:
  CVyCommandLayerStates(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db);
  int Run();

private:
  // How an option ends: 0 back to the state prompt, or a code that ends the command.
  int Dispatch(const CVyString& keyword);
  int Save();
  int Restore();
  int Edit();
  int Rename();
  int Delete();
  int Import();
  int Export();
  // Save's and Edit's listing of the mask and the question that toggles one of its bits;
  // false when the loop ends.
  bool AskProperty(int& mask, bool save);
  // A state name at a prompt that lists the states on "?": kVyNormal with the name; kVyKeyword
  // when "?" listed them (ask again); anything else leaves the option.
  int ReadStateName(const CVyString& promptText, const char* comment, CVyString& name);
  // ReadStateName asked until it names a state of the drawing (notFound is printed for any other
  // name); false when the user leaves the option.
  bool ReadExistingStateName(const CVyString& promptText, const char* comment, const QString& notFound,
                             CVyString& name);
  // A new state name, asked until it is valid: kVyNormal with the name, or the code that ends
  // the question (an empty answer is kVyNone).
  int ReadNewName(const CVyString& promptText, CVyString& name);

  CVyCommandContext* m_context;
  CVyUserIO* m_io;
  CVyDatabase* m_db;
};
