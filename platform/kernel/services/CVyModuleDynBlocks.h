#pragma once
#include "OdDbObjectId.h"

// The dynamic-block service of the host, where it has one.
class CVyModuleDynBlocks
{
public:
  // Answers the questions about dynamic blocks.
  class Wrapper
  {
  public:
    virtual ~Wrapper() = default;
    virtual bool isDynamicBlock(const OdDbObjectId& blockId) const = 0;
  };

  virtual ~CVyModuleDynBlocks() = default;
  virtual Wrapper* DbDynBlockReference_wrapper() = 0;

  // Dynamic blocks are not modelled in this host: there is no service (null).
  static CVyModuleDynBlocks* instance() { return nullptr; }
};
