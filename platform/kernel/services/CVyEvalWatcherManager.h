#pragma once

class CVyDocument;

// The manager of the evaluation watchers that keep associative objects of a document up to
// date after a change; present only where the host installs one.
class CVyEvalWatcherManager
{
public:
  virtual ~CVyEvalWatcherManager() = default;
  // Re-evaluates the watchers of the document; force also those that saw no change.
  virtual void Evaluate(CVyDocument* document, bool force) = 0;

  // The manager, or none.
  static CVyEvalWatcherManager* Get();
  // Installs the manager (not owned); none removes it.
  static void Set(CVyEvalWatcherManager* manager);
};
