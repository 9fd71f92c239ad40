/*
 * Holds the module's commands and reactors as members of one object, so that building the object
 * builds them and destroying it destroys them. They make themselves known to m_members while they
 * are built; m_registrar, built last, is handed that collection and puts the commands on the
 * host's command stack when initApp runs. uninitApp takes them off again and has to run while the
 * object still lives, since the destructor does not call it. Rows of the registration list find a
 * command by its class name, so the order of the declarations sets the order of building and not
 * that of registration.
 */
#pragma once
#include "OdRxModule.h"
#include "VyCommandRegistrar.h"
#include "VyModuleMembers.h"

#include "VyClipboardUtilsInitializer.h"
#include "VyCommandArc.h"
#include "VyCommandDummyIO.h"
#include "VyCommandLineCmd.h"
#include "VyCommandPoint.h"
#include "VyCommandCircle.h"
#include "VyCommandEllipse.h"
#include "VyCommandNgon.h"
#include "VyCommandPolygon.h"
#include "VyCommandPolyline.h"
#include "VyCommandPEdit.h"
#include "VyCommandConvertPolylines.h"
#include "VyCommandRay.h"
#include "VyCommandXline.h"
#include "VyCommandRectang.h"
#include "VyCommandSketch.h"
#include "VyCommandSolid.h"
#include "VyCommandDonut.h"
#include "VyCommandTrace.h"
#include "VyCommandTrapezoid.h"
#include "VyCommandWipeout.h"
#include "VyCommandCloud.h"
#include "VyQtCommandCloud.h"
#include "VyCommandShape.h"
#include "VyCommandConvertShape.h"
#include "VyCommandNCopy.h"
#include "VyCommandSpline.h"
#include "VyCommandSplineEdit.h"
#include "VyCommandCutclip.h"
#include "VyCommandCopyclip.h"
#include "VyCommandPasteclip.h"
#include "VyCommandPasteOrig.h"
#include "VyCommandPasteSpecial.h"
#include "VyCommandMove.h"
#include "VyCommandGRIP_EDIT.h"
#include "VyCommandMultiGripPatternRotate.h"
#include "VyCommandMultiGripPatternScale.h"
#include "VyCommandFillet.h"
#include "VyCommandJoin.h"
#include "VyCommandLengthen.h"
#include "VyCommandChamfer.h"
#include "VyCommandOffset.h"
#include "VyCommandBreakP.h"
#include "VyCommandTrim.h"
#include "VyCommandExtend.h"
#include "VyCommandPowerTrim.h"
#include "VyCommandRotate.h"
#include "VyCommandScale.h"
#include "VyCommandStretch.h"
#include "VyCommandMirror.h"
#include "VyCommandFlip.h"
#include "VyCommandCopy.h"
#include "VyCommandArray.h"
#include "VyCommandMArray.h"
#include "VyCommandLinearPattern.h"
#include "VyCommandCircularPattern.h"
#include "VyCommandPathPattern.h"
#include "VyCommandsEditPattern.h"
#include "VyCommandEditPattern.h"
#include "VyCommand3DArray.h"
#include "VyCommandErase.h"
#include "VyCommandChange.h"
#include "VyCommandChprop.h"
#include "VyQtCommandMatchProp.h"
#include "VyCommandElev.h"
#include "VyCommand_THICKNESS.h"
#include "VyCommand_LINESCALE.h"
#include "VyCommandProperties.h"
#include "VyCommandColor.h"
#include "VyQtCommandColor.h"
#include "VyCommandLWeight.h"
#include "VyCommandDrawOrder.h"
#include "VyCommandLinetype.h"
#include "VyCommandMLine.h"
#include "VyCommandMLedit.h"
#include "VyQtCommandMLEdit.h"
#include "VyQtCommandLinetype.h"
#include "VyCommandExplode.h"
#include "VyCommandExplodeX.h"
#include "VyCommandDivide.h"
#include "VyCommandMeasure.h"
#include "VyCommandVTXEdit.h"
#include "VyCommandPLClear.h"
#include "VyCommandQuickModify.h"
#include "VyCommandMRedo.h"
#include "VyCommandOOPS.h"
#include "VyCommandR.h"
#include "VyCommandU.h"
#include "VyCommandUndo.h"
#include "VyQtThreadUtilsImplInitializer.h"
#include "VyCommandClose.h"
#include "VyCommandCloseAll.h"
#include "VyCommandDWGCODEPAGE.h"
#include "VyCommandDxfOut.h"
#include "VyCommandExport.h"
#include "VyCommandQBmpOut.h"
#include "VyCommandQuit.h"
#include "VyCommandSave.h"
#include "VyCommandAutosave.h"
#include "VyCommandSaveAll.h"
#include "VyCommandSaveAs.h"
#include "VyCommandSetActiveDoc.h"
#include "VyCommandSYSCODEPAGE.h"
#include "VyCommand_FILEDIA.h"
#include "VyQtCommandExplorer.h"
#include "VyCommandDOCINIT.h"
#include "VyCommandDxfIn.h"
#include "VyCommandNew.h"
#include "VyCommandOpen.h"
#include "VyCommandQOpen.h"
#include "VyCommandRNew.h"
#include "VyCommandROpen.h"
#include "VyCommandSmartNew.h"
#include "VyCommandLayer.h"
#include "VyCommandLayCur.h"
#include "VyCommandLayDel.h"
#include "VyCommandSetByLayer.h"
#include "VyCommandVPLayer.h"
#include "VyCommandLayWalk.h"
#include "VyCommandESnap.h"
#include "VyQtCommandDraftingOptions.h"
#include "VyQtCommandFormatPoint.h"
#include "VyQtCommandLineweight.h"
#include "VyQtCommandMLStyle.h"
#include "VyQtCommandOptions.h"
#include "VyQtCommandOptionsFileLocation.h"
#include "VyQtCommandParametric.h"

#include "VyCommandDeselectAll.h"
#include "VyCommandMainSelect.h"
#include "VyCommandPSelect.h"
#include "VyCommandSELECTIONBOX.h"
#include "VyCommandSelect.h"
#include "VyCommandSelectAll.h"
#include "VyCommandTogglePickStyle.h"
#include "VyQtCommandFilter.h"
#include "VyQtCommandSelectMatching.h"
#include "VyQtCommandSmartSelect.h"
#include "VyCommandsClosePattern.h"

#include <vector>

// The name alone is enough for the pointer member below; code that calls through the pointer or
// deletes it needs the full class.
class CVyBlockEditorUtilsImpl;

// The module object: it owns one object of every command class of the module, and the
// module's reactors, for the life of the module; initApp registers them through the
// registration list and uninitApp takes away exactly what was registered.
//
// Adding a command: include its header here and declare its member with VY_COMMAND_MEMBER;
// its row of the registration list (VyRegistrationList.cpp, by class name) then registers it
// in its place. Reactors likewise with VY_REACTOR_MEMBER.
class CVyCommandsModule : public OdRxModule
{
public:
  // Names only m_members, the module tables and the host condition for the registrar; everything
  // else is built by its own declaration, from top to bottom. Nothing reaches the command stack
  // yet, which is left to initApp.
  CVyCommandsModule();
  // Members go in reverse order of declaration: the registrar first, then the reactors and the
  // commands, and m_members last, so the collection outlives everything that made itself known to
  // it.
  ~CVyCommandsModule() override;

  // Without a command stack it returns before doing anything, so neither the commands nor the two
  // document manager callbacks are set. With one, it registers first and only then asks the
  // registrar whether the solid set was added, because that answer depends on the registration.
  void initApp() override;
  // Clears the previous-point handler and both document manager callbacks before it looks for the
  // command stack, so these are dropped even when the stack is already gone. Only the
  // unregistering itself needs the stack.
  void uninitApp() override;

  // The commands that initApp registered, in registration order.
  const std::vector<OdEdCommand*>& RegisteredCommands() const { return m_registrar.Registered(); }
  // The numbers of the reactor attachments that initApp made.
  std::vector<int> AttachedReactors() const { return m_registrar.Attached(); }
  // The global names of the registration list whose command class is built, in list order.
  std::vector<OdString> BuiltCommandNames() const;
  // Refers to the module's own collection, so the reference must not be kept beyond the life of
  // the module object. BuiltCommandNames uses the same collection to look up a command by class
  // name and skips the rows that find none.
  const CVyModuleMembers& Members() const { return m_members; }

private:
  // Must come first: the members make themselves known to it as they are built.
  CVyModuleMembers m_members;

public:
  // From here on each declaration builds a command that makes itself known to m_members, which
  // therefore has to stand above this block. A command may move within the block without changing
  // its place in the registration, as that follows the list.
  VY_COMMAND_MEMBER(CVyCommandDummyIO, m_cmdDummyIO);
  VY_COMMAND_MEMBER(CVyCommandSelect, m_cmdSelect);
  VY_COMMAND_MEMBER(CVyCommandPSelect, m_cmdPSelect);
  VY_COMMAND_MEMBER(CVyCommandMainSelect, m_cmdMainSelect);
  VY_COMMAND_MEMBER(CVyCommandSelectAll, m_cmdSelectAll);
  VY_COMMAND_MEMBER(CVyCommandDeselectAll, m_cmdDeselectAll);
  VY_COMMAND_MEMBER(CVyCommandSELECTIONBOX, m_cmdSELECTIONBOX);
  VY_COMMAND_MEMBER(CVyCommandTogglePickStyle, m_cmdTogglePickStyle);
  VY_COMMAND_MEMBER(CVyQtCommandSelectMatching, m_cmdSelectMatching);
  VY_COMMAND_MEMBER(CVyQtCommandSmartSelect, m_cmdSmartSelect);
  // The class name has a plural Commands in it, unlike its neighbours. The registration list looks
  // commands up by class name, so its row has to carry exactly this spelling.
  VY_COMMAND_MEMBER(CVyCommandsClosePattern, m_cmdClosePattern);
  VY_COMMAND_MEMBER(CVyQtCommandFilter, m_cmdSelectionFilter);
  VY_COMMAND_MEMBER(CVyCommandArc, m_cmdArc);
  VY_COMMAND_MEMBER(CVyCommandRay, m_cmdRay);
  VY_COMMAND_MEMBER(CVyCommandXline, m_cmdXline);
  VY_COMMAND_MEMBER(CVyCommandLineCmd, m_cmdLine);
  VY_COMMAND_MEMBER(CVyCommandPoint, m_cmdPoint);
  VY_COMMAND_MEMBER(CVyCommandRectang, m_cmdRectang);
  VY_COMMAND_MEMBER(CVyCommandPolygon, m_cmdPolygon);
  VY_COMMAND_MEMBER(CVyCommandPolyline, m_cmdPolyline);
  VY_COMMAND_MEMBER(CVyCommandPEdit, m_cmdPEdit);
  VY_COMMAND_MEMBER(CVyCommandConvertPolylines, m_cmdConvertPolylines);
  VY_COMMAND_MEMBER(CVyCommandSolid, m_cmdSolid);
  VY_COMMAND_MEMBER(CVyCommandDonut, m_cmdDonut);
  VY_COMMAND_MEMBER(CVyCommandTrace, m_cmdTrace);
  VY_COMMAND_MEMBER(CVyCommandTrapezoid, m_cmdTrapezoid);
  VY_COMMAND_MEMBER(CVyCommandWipeout, m_cmdWipeout);
  VY_COMMAND_MEMBER(CVyCommandCloud, m_cmdCloud);
  // A separate class from CVyCommandCloud above, with an object of its own. Where a plain and a Qt
  // class share a stem, the member name carries the Qt to keep the two apart, as with the
  // linetype, colour and multiline edit pairs below.
  VY_COMMAND_MEMBER(CVyQtCommandCloud, m_cmdQtCloud);
  VY_COMMAND_MEMBER(CVyCommandShape, m_cmdInsertShape);
  VY_COMMAND_MEMBER(CVyCommandConvertShape, m_cmdConvertShape);
  VY_COMMAND_MEMBER(CVyCommandNCopy, m_cmdCopyNested);
  VY_COMMAND_MEMBER(CVyCommandNgon, m_cmdNgon);
  VY_COMMAND_MEMBER(CVyCommandSketch, m_cmdSketch);
  VY_COMMAND_MEMBER(CVyCommandCircle, m_cmdCircle);
  VY_COMMAND_MEMBER(CVyCommandEllipse, m_cmdEllipse);
  VY_COMMAND_MEMBER(CVyCommandSpline, m_cmdSpline);
  VY_COMMAND_MEMBER(CVyCommandSplineEdit, m_cmdSplineEdit);
  VY_COMMAND_MEMBER(CVyCommandCutclip, m_cmdCutclip);
  VY_COMMAND_MEMBER(CVyCommandCopyclip, m_cmdCopyclip);
  VY_COMMAND_MEMBER(CVyCommandPasteclip, m_cmdPasteclip);
  VY_COMMAND_MEMBER(CVyCommandPasteOrig, m_cmdPasteOrig);
  VY_COMMAND_MEMBER(CVyCommandPasteSpecial, m_cmdPasteSpecial);
  VY_COMMAND_MEMBER(CVyCommandSave, m_cmdSave);
  VY_COMMAND_MEMBER(CVyCommandSaveAs, m_cmdSaveAs);
  VY_COMMAND_MEMBER(CVyCommandSaveAll, m_cmdSaveAll);
  VY_COMMAND_MEMBER(CVyCommandAutosave, m_cmdAutosave);
  VY_COMMAND_MEMBER(CVyCommandDxfOut, m_cmdDxfOut);
  VY_COMMAND_MEMBER(CVyCommandExport, m_cmdExport);
  // No include above is named after this class or the export classes that follow, so they come in
  // through another of the headers. An include that seems to serve a single command may be needed
  // by several members.
  VY_COMMAND_MEMBER(CVyCommandExportEPS, m_cmdExportEPS);
  VY_COMMAND_MEMBER(CVyCommandExportBMP, m_cmdExportBMP);
  VY_COMMAND_MEMBER(CVyCommandExportJPG, m_cmdExportJPG);
  VY_COMMAND_MEMBER(CVyCommandExportPNG, m_cmdExportPNG);
  VY_COMMAND_MEMBER(CVyCommandExportSVG, m_cmdExportSVG);
  VY_COMMAND_MEMBER(CVyCommandExportSLD, m_cmdExportSLD);
  VY_COMMAND_MEMBER(CVyCommandQBmpOut, m_cmdQBmpOut);
  // This class also supplies SaveBeforeClose, which initApp hands to the document manager as the
  // save question and uninitApp takes back. Removing the command from the module therefore means
  // changing initApp as well.
  VY_COMMAND_MEMBER(CVyCommandClose, m_cmdClose);
  VY_COMMAND_MEMBER(CVyCommandCloseAll, m_cmdCloseAll);
  VY_COMMAND_MEMBER(CVyCommandQuit, m_cmdQuit);
  VY_COMMAND_MEMBER(CVyCommandDWGCODEPAGE, m_cmdDwgCodePage);
  VY_COMMAND_MEMBER(CVyCommandSYSCODEPAGE, m_cmdSysCodePage);
  VY_COMMAND_MEMBER(CVyCommand_FILEDIA, m_cmdFileDia);
  VY_COMMAND_MEMBER(CVyQtCommandExplorer, m_cmdExplorer);
  VY_COMMAND_MEMBER(CVyCommandSetActiveDoc, m_cmdSetActiveDoc);
  // Its class supplies OpenFurtherFiles too, which initApp sets as the document manager's opener
  // for further files. That callback is set apart from the command's registration and has to be
  // cleared apart from it, as uninitApp does.
  VY_COMMAND_MEMBER(CVyCommandDOCINIT, m_cmdDocInit);
  VY_COMMAND_MEMBER(CVyCommandOpen, m_cmdOpen);
  VY_COMMAND_MEMBER(CVyCommandROpen, m_cmdROpen);
  VY_COMMAND_MEMBER(CVyCommandQOpen, m_cmdQOpen);
  VY_COMMAND_MEMBER(CVyCommandDxfIn, m_cmdDxfIn);
  VY_COMMAND_MEMBER(CVyCommandNew, m_cmdNew);
  VY_COMMAND_MEMBER(CVyCommandRNew, m_cmdRNew);
  VY_COMMAND_MEMBER(CVyCommandSmartNew, m_cmdSmartNew);
  VY_COMMAND_MEMBER(CVyCommandMove, m_cmdMove);
  VY_COMMAND_MEMBER(CVyCommandGRIP_EDIT, m_cmdGripEdit);
  VY_COMMAND_MEMBER(CVyCommandGRIP_EDIT_TEST, m_cmdGripEditTest);
  VY_COMMAND_MEMBER(CVyCommandMultiGripPatternRotate, m_cmdMultiGripPatternRotate);
  VY_COMMAND_MEMBER(CVyCommandMultiGripPatternScale, m_cmdMultiGripPatternScale);
  VY_COMMAND_MEMBER(CVyCommandFillet, m_cmdFillet);
  VY_COMMAND_MEMBER(CVyCommandLengthen, m_cmdLengthen);
  VY_COMMAND_MEMBER(CVyCommandJoin, m_cmdJoin);
  VY_COMMAND_MEMBER(CVyCommandChamfer, m_cmdChamfer);
  VY_COMMAND_MEMBER(CVyCommandOffset, m_cmdOffset);
  // Has no include of its own name; only the header named after CVyCommandBreakP resembles it.
  // Check where the class is declared before dropping that include.
  VY_COMMAND_MEMBER(CVyCommandBreak, m_cmdBreak);
  VY_COMMAND_MEMBER(CVyCommandBreakP, m_cmdBreakP);
  VY_COMMAND_MEMBER(CVyCommandTrim, m_cmdTrim);
  VY_COMMAND_MEMBER(CVyCommandExtend, m_cmdExtend);
  VY_COMMAND_MEMBER(CVyCommandPowerTrim, m_cmdPowerTrim);
  VY_COMMAND_MEMBER(CVyCommandRotate, m_cmdRotate);
  VY_COMMAND_MEMBER(CVyCommandScale, m_cmdScale);
  VY_COMMAND_MEMBER(CVyCommandStretch, m_cmdStretch);
  VY_COMMAND_MEMBER(CVyCommandMirror, m_cmdMirror);
  VY_COMMAND_MEMBER(CVyCommandFlip, m_cmdFlip);
  VY_COMMAND_MEMBER(CVyCommandCopy, m_cmdCopy);
  VY_COMMAND_MEMBER(CVyCommandArray, m_cmdArray);
  VY_COMMAND_MEMBER(CVyCommandMArray, m_cmdMArray);
  VY_COMMAND_MEMBER(CVyCommandLinearPattern, m_cmdLinearPattern);
  VY_COMMAND_MEMBER(CVyCommandCircularPattern, m_cmdCircularPattern);
  VY_COMMAND_MEMBER(CVyCommandPathPattern, m_cmdPathPattern);
  // This class and CVyCommandEditPattern on the next line differ by a single letter but are two
  // types with two headers and two objects. A mix-up of the names in the registration list would
  // still compile if the row holds the name as text, so compare them letter by letter.
  VY_COMMAND_MEMBER(CVyCommandsEditPattern, m_cmdsEditPattern);
  VY_COMMAND_MEMBER(CVyCommandEditPattern, m_cmdEditPattern);
  VY_COMMAND_MEMBER(CVyCommand3DArray, m_cmd3DArray);
  VY_COMMAND_MEMBER(CVyCommandErase, m_cmdErase);
  VY_COMMAND_MEMBER(CVyCommandChange, m_cmdChange);
  VY_COMMAND_MEMBER(CVyCommandChprop, m_cmdChprop);
  VY_COMMAND_MEMBER(CVyQtCommandMatchProp, m_cmdMatchProp);
  VY_COMMAND_MEMBER(CVyCommandElev, m_cmdElev);
  VY_COMMAND_MEMBER(CVyCommand_THICKNESS, m_cmdThickness);
  VY_COMMAND_MEMBER(CVyCommand_LINESCALE, m_cmdLineScale);
  VY_COMMAND_MEMBER(CVyCommandProperties, m_cmdProperties);
  VY_COMMAND_MEMBER(CVyCommandPropertiesclose, m_cmdPropertiesClose);
  VY_COMMAND_MEMBER(CVyCommandColor, m_cmdColor);
  VY_COMMAND_MEMBER(CVyQtCommandColor, m_cmdQtColor);
  VY_COMMAND_MEMBER(CVyCommandLWeight, m_cmdLWeight);
  VY_COMMAND_MEMBER(CVyCommandDrawOrder, m_cmdDrawOrder);
  // The four variants from here to UNDER are classes of their own beside CVyCommandDrawOrder, each
  // with its own object, so each needs its own row in the registration list to be registered.
  VY_COMMAND_MEMBER(CVyCommandDrawOrder_FRONT, m_cmdDrawOrderFront);
  VY_COMMAND_MEMBER(CVyCommandDrawOrder_BACK, m_cmdDrawOrderBack);
  VY_COMMAND_MEMBER(CVyCommandDrawOrder_ABOVE, m_cmdDrawOrderAbove);
  VY_COMMAND_MEMBER(CVyCommandDrawOrder_UNDER, m_cmdDrawOrderUnder);
  VY_COMMAND_MEMBER(CVyCommandLinetype, m_cmdLinetype);
  VY_COMMAND_MEMBER(CVyQtCommandLinetype, m_cmdQtLinetype);
  VY_COMMAND_MEMBER(CVyCommandMLine, m_cmdMLine);
  VY_COMMAND_MEMBER(CVyCommandMLedit, m_cmdMLedit);
  VY_COMMAND_MEMBER(CVyQtCommandMLEdit, m_cmdQtMLEdit);
  VY_COMMAND_MEMBER(CVyCommandExplode, m_cmdExplode);
  VY_COMMAND_MEMBER(CVyCommandExplodeX, m_cmdExplodeX);
  VY_COMMAND_MEMBER(CVyCommandDivide, m_cmdDivide);
  VY_COMMAND_MEMBER(CVyCommandMeasure, m_cmdMeasure);
  VY_COMMAND_MEMBER(CVyCommandVTXEdit, m_cmdVtxEdit);
  VY_COMMAND_MEMBER(CVyCommandPLClear, m_cmdPlClear);
  VY_COMMAND_MEMBER(CVyCommandQuickModify, m_cmdQuickModify);
  VY_COMMAND_MEMBER(CVyCommandOOPS, m_cmdOops);
  VY_COMMAND_MEMBER(CVyCommandUndo, m_cmdUndo);
  VY_COMMAND_MEMBER(CVyCommandU, m_cmdU);
  VY_COMMAND_MEMBER(CVyCommandR, m_cmdRedo);
  VY_COMMAND_MEMBER(CVyCommandMRedo, m_cmdRedoN);
  VY_COMMAND_MEMBER(CVyCommandLayer, m_cmdLayer);
  VY_COMMAND_MEMBER(CVyCommandLayDel, m_cmdLayDel);
  VY_COMMAND_MEMBER(CVyCommandLayCur, m_cmdLayCur);
  VY_COMMAND_MEMBER(CVyCommandSetByLayer, m_cmdSetByLayer);
  VY_COMMAND_MEMBER(CVyCommandVPLayer, m_cmdVPLayer);
  VY_COMMAND_MEMBER(CVyCommandLayWalk, m_cmdLayWalk);
  VY_COMMAND_MEMBER(CVyQtCommandOptions, m_cmdOptions);
  // The Plus members here and below are distinct classes and not second objects of the plain ones,
  // so a change to a plain command's member leaves its Plus partner as it is.
  VY_COMMAND_MEMBER(CVyQtCommandPlusOptions, m_cmdPlusOptions);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsFileLocation, m_cmdFileLocations);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsSystemOptions, m_cmdSystemOptions);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsUserPreferences, m_cmdUserPreferences);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsDrawingSettings, m_cmdDrawingSettings);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsPlusDrawingSettings, m_cmdPlusDrawingSettings);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsDraftingStyles, m_cmdDraftingStyles);
  VY_COMMAND_MEMBER(CVyQtCommandOptionsProfiles, m_cmdProfiles);
  VY_COMMAND_MEMBER(CVyQtCommandCBOptions, m_cmdCBOptions);
  VY_COMMAND_MEMBER(CVyCommandAutocompleteOptions, m_cmdAutocompleteOptions);
  VY_COMMAND_MEMBER(CVyQtCommandDraftingOptions, m_cmdDraftingOptions);
  VY_COMMAND_MEMBER(CVyQtCommandPlusDSettings, m_cmdPlusDraftingOptions);
  // The plain member name belongs to the Qt class, while CVyCommandESnap on the next line has
  // Minus in its member name. Code that reaches for the command through the member has to choose
  // by class and not by the shorter name.
  VY_COMMAND_MEMBER(CVyQtCommandESnap, m_cmdEntitySnap);
  VY_COMMAND_MEMBER(CVyCommandESnap, m_cmdMinusEntitySnap);
  VY_COMMAND_MEMBER(CVyQtCommandDDGrips, m_cmdEntityGrips);
  VY_COMMAND_MEMBER(CVyQtCommandParametric, m_cmdConstraintOptions);
  VY_COMMAND_MEMBER(CVyQtCommandPlusParametric, m_cmdPlusConstraintSettings);
  VY_COMMAND_MEMBER(CVyQtCommandFormatPoint, m_cmdPointFormat);
  VY_COMMAND_MEMBER(CVyQtCommandLineweight, m_cmdLineweight);
  VY_COMMAND_MEMBER(CVyQtCommandMLStyle, m_cmdMLStyle);

  // The clipboard copy service and the task service come with the first document.
  VY_REACTOR_MEMBER(CVyClipboardUtilsInitializer, m_clipboardUtilsInitializer);
  // The type is nested in VyQtThreadUtilsImpl, so the header that defines the outer class in full
  // has to be included. As the reactors are declared after the commands, they are built after them
  // and destroyed before them.
  VY_REACTOR_MEMBER(VyQtThreadUtilsImpl::Initializer, m_threadUtilsInitializer);

  // Raised by initApp once the registrar reports that the solid set was added; it stays false when
  // there is no command stack or the set was left out. Reading it before initApp has run tells
  // nothing about the set.
  bool m_bSolidCommandsAdded = false;
  // A raw pointer, which the defaulted destructor does not free: code that stores an object here
  // also has to settle who deletes it. Until then readers must expect null.
  CVyBlockEditorUtilsImpl* m_pBlockEditorUtils = nullptr;

private:
  // Has to stay the last member: it is constructed from m_members, and only at this point have all
  // the commands and reactors above been built. It is also destroyed first, while the objects it
  // registered still exist. A command or reactor declared below it would be built after it and
  // destroyed before it.
  CVyCommandRegistrar m_registrar;
};

// The module object, or null while none exists.
CVyCommandsModule* VyCommandsModule();
