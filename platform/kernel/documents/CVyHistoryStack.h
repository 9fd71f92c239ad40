#pragma once

// One entry of a command's history stack.
class CVyHistoryItem
{
public:
  virtual ~CVyHistoryItem() = default;
};

// A command's record kept with a drawing (CVyDatabase::SetCommandRecord): a stack of history
// items, or, for a command that keeps its settings there, one record that never changes place.
class CVyHistoryStack
{
public:
  virtual ~CVyHistoryStack() = default;
  virtual bool IsEmpty() const = 0;
  // The newest item; null when the stack is empty.
  virtual void* Top() = 0;
  virtual void Push(CVyHistoryItem& item) = 0;
  virtual void Pop() = 0;
  virtual int GetStackDepth() const = 0;
};
