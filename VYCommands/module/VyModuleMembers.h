#pragma once
#include "CVyDocumentManagerReactor.h"
#include "CVyLayoutManagerReactor.h"
#include "OdEdCommand.h"
#include "OdEdEditor.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>

// What the module object is built of, by class name: its command members and its reactor
// members with the host lists they can join. The registration list finds them here, so a row
// of the list comes alive as soon as the module has a member of its class.
class CVyModuleMembers
{
public:
  struct Reactor
  {
    CVyDocumentManagerReactor* documents = nullptr;
    OdEdEditorReactor* editor = nullptr;
    CVyLayoutManagerReactor* layouts = nullptr;
    // Ends the service the reactor created, before it is detached; may be empty.
    std::function<void()> uninit;
  };

  void AddCommand(const char* className, OdEdCommand* command) { m_commands[className] = command; }
  void AddReactor(const char* className, const Reactor& reactor) { m_reactors[className] = reactor; }

  OdEdCommand* Command(const char* className) const;
  const Reactor* FindReactor(const char* className) const;
  const std::map<std::string, OdEdCommand*>& Commands() const { return m_commands; }

private:
  std::map<std::string, OdEdCommand*> m_commands;
  std::map<std::string, Reactor> m_reactors;
};

// A command member: the command object, not reference counted, known to the members by class.
template <class C>
class TVyCommandMember : public OdStaticRxObject<C>
{
public:
  TVyCommandMember(CVyModuleMembers& members, const char* className) { members.AddCommand(className, this); }
};

namespace VyModuleMembersDetail
{
template <class T>
auto uninitOf(T* t, int) -> decltype(t->Uninit(), std::function<void()>())
{
  return [t] { t->Uninit(); };
}
template <class T>
std::function<void()> uninitOf(T*, long)
{
  return {};
}
template <class T, class Base>
Base* as(T* t)
{
  if constexpr (std::is_base_of<Base, T>::value)
    return t;
  else
    return nullptr;
}
} // namespace VyModuleMembersDetail

// A reactor or service member, known to the members by class with every host list it can join.
// Run-time reactors are owned by the module, not by the lists: their counting is off.
template <class R>
using TVyReactorBase = typename std::conditional<std::is_base_of<OdRxObject, R>::value, OdStaticRxObject<R>, R>::type;

template <class R>
class TVyReactorMember : public TVyReactorBase<R>
{
public:
  TVyReactorMember(CVyModuleMembers& members, const char* className)
  {
    using namespace VyModuleMembersDetail;
    CVyModuleMembers::Reactor lists;
    lists.documents = as<R, CVyDocumentManagerReactor>(this);
    lists.editor = as<R, OdEdEditorReactor>(this);
    lists.layouts = as<R, CVyLayoutManagerReactor>(this);
    lists.uninit = uninitOf<R>(this, 0);
    members.AddReactor(className, lists);
  }
};

// Declares a member of the module object: `VY_COMMAND_MEMBER(CVyCommandCircle, m_cmdCircle);`
#define VY_COMMAND_MEMBER(Class, member) TVyCommandMember<Class> member{m_members, #Class}
#define VY_REACTOR_MEMBER(Class, member) TVyReactorMember<Class> member{m_members, #Class}
