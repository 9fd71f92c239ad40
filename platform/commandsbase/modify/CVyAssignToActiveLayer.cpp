/*
 * Asks whether copies go onto the active layer, offering the present setting as the default.
 */
#include "CVyAssignToActiveLayer.h"

#include "CVyUserIO.h"

#include <QCoreApplication>

int CVyAssignToActiveLayer::PromptAssignToActiveLayer(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const CVyString yes(QCoreApplication::translate("CVyAssignToActiveLayer", "Yes"));
  const CVyString no(QCoreApplication::translate("CVyAssignToActiveLayer", "No"));
  const CVyString prompt = io->FormatYesNoPrompt(
    CVyString(QCoreApplication::translate("CVyAssignToActiveLayer", "Copy on active layer")), m_assign ? yes : no);
  bool answer = m_assign;
  // The answer goes to a local first and is kept only on kVyNormal, so a cancelled prompt leaves
  // the setting unchanged.
  const int result = io->GetYesNo(prompt, &m_assign, answer);
  if (result == kVyNormal)
    m_assign = answer;
  return result;
}
