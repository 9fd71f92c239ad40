/*
 * Times finding one command by name in a stack of 600. The commands differ only in their numbered
 * names and do nothing when executed, since the benchmark just looks them up.
 */
#include "OdEdCommandStack.h"

#include <benchmark/benchmark.h>
#include <deque>

namespace
{
class BenchCommand : public OdEdCommand
{
public:
  explicit BenchCommand(int i) : m_name(OdString::format(L"_COMMAND%d", i)) {}
  OdString groupName() const override { return L"BENCH"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override {}

private:
  OdString m_name;
};
} // namespace

// Looking a typed name up among as many commands as the module registers.
static void BM_LookupAmong600Commands(benchmark::State& state)
{
  OdEdCommandStack stack;
  // A deque leaves its elements in place when it grows at the end, so the pointers given to the
  // stack stay valid.
  std::deque<OdStaticRxObject<BenchCommand>> commands;
  for (int i = 0; i < 600; ++i)
  {
    commands.emplace_back(i);
    stack.addCommand(&commands.back());
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(stack.lookupCmd(L"command599"));
}
BENCHMARK(BM_LookupAmong600Commands);
