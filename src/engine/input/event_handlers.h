// What a component implements to receive an event. The event system sends each to the nearest object, from the one
// hit upwards, that has an active and enabled component implementing the interface, and to all such components on
// it. Key and text events go to the selected (focused) object.
#pragma once

#include <string>

#include "engine/input/pointer_event.h"

namespace orbisk::engine {

// Interface and Method are declared names and Data a parameter's type, which no parentheses can enclose.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORBISK_EVENT_HANDLER(Interface, Method, Data) \
  class Interface {                                   \
   public:                                            \
    virtual ~Interface() = default;                   \
    virtual void Method(Data event) = 0;              \
  };
// NOLINTEND(bugprone-macro-parentheses)

ORBISK_EVENT_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEvent&)
ORBISK_EVENT_HANDLER(IPointerExitHandler, OnPointerExit, PointerEvent&)
ORBISK_EVENT_HANDLER(IPointerDownHandler, OnPointerDown, PointerEvent&)
ORBISK_EVENT_HANDLER(IPointerUpHandler, OnPointerUp, PointerEvent&)
ORBISK_EVENT_HANDLER(IPointerClickHandler, OnPointerClick, PointerEvent&)
// Receives a press before it is known whether it becomes a drag.
ORBISK_EVENT_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEvent&)
ORBISK_EVENT_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEvent&)
ORBISK_EVENT_HANDLER(IDragHandler, OnDrag, PointerEvent&)
ORBISK_EVENT_HANDLER(IEndDragHandler, OnEndDrag, PointerEvent&)
ORBISK_EVENT_HANDLER(IScrollHandler, OnScroll, PointerEvent&)
ORBISK_EVENT_HANDLER(ISelectHandler, OnSelect, const PointerEvent*)
ORBISK_EVENT_HANDLER(IDeselectHandler, OnDeselect, const PointerEvent*)
ORBISK_EVENT_HANDLER(IKeyHandler, OnKey, const KeyEvent&)
ORBISK_EVENT_HANDLER(ITextInputHandler, OnTextInput, const std::string&)
// A component that hears its events also while it is switched off (its object still active): a hover hint, which
// turns itself off when created since it has nothing to do each frame.
class IHearsWhileDisabled {
 public:
  virtual ~IHearsWhileDisabled() = default;
};
// IME composition: the text being composed and the caret in it, in characters; an empty text ends the composition.
class ICompositionHandler {
 public:
  virtual ~ICompositionHandler() = default;
  virtual void OnComposition(const std::string& text, int cursor) = 0;
};

#undef ORBISK_EVENT_HANDLER

}  // namespace orbisk::engine
