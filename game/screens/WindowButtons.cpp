/*
 * Turns button clicks into calls on the window manager. The base button decides whether a click
 * counts and then calls `OnClick`; the target window is a field set in the scene, so one component
 * type serves many buttons.
 */
#include "game/screens/WindowButtons.h"

#include "framework/ui/TavrinSceneManager.h"
#include "game/screens/WindowFieldCodecs.h"

namespace {

const bool changeWindow = engine::RegisterComponent<Button_GUI_ChangeWindow>("Button_GUI_ChangeWindow");
const bool openChildWindow = engine::RegisterComponent<Button_GUI_OpenChildWindow>("Button_GUI_OpenChildWindow");
const bool closeChildWindow = engine::RegisterComponent<Button_GUI_CloseChildWindow>("Button_GUI_CloseChildWindow");

}  // namespace

void Button_GUI_ChangeWindow::DeclareFields(engine::FieldList<Button_GUI_ChangeWindow>& fields) {
  // The field is an enum, so it is read and written by the codec in WindowFieldCodecs.h, which has
  // to stay included here.
  fields.Add("Window", &Button_GUI_ChangeWindow::Window);
}

void Button_GUI_ChangeWindow::OnClick() { TavrinSceneManager::OpenWindow(Window); }

void Button_GUI_OpenChildWindow::DeclareFields(engine::FieldList<Button_GUI_OpenChildWindow>& fields) {
  fields.Add("Window", &Button_GUI_OpenChildWindow::Window);
}

void Button_GUI_OpenChildWindow::OnClick() { TavrinSceneManager::OpenChildWindow(Window); }

void Button_GUI_CloseChildWindow::OnClick() { TavrinSceneManager::CloseChildWindow(); }
