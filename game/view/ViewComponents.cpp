/*
 * Registers the view components and the actions that can be called on them by name.
 * RegisterViewComponents is the entry point; it hands the three components with longer action
 * lists to helpers and registers the others itself. The strings are what callers use, so they have
 * to stay as they are even if a method is renamed.
 */
#include "game/view/ViewComponents.h"

#include "game/view/BezierCurve.h"
#include "game/view/BezierSpline.h"
#include "game/view/CameraMenager.h"
#include "game/view/CopyMenager.h"
#include "game/view/CopyTargetLabels.h"
#include "game/view/Line.h"
#include "game/view/RotationOfModel.h"
#include "game/view/SplineWalker.h"
#include "platform/core/ComponentRegistry.h"

namespace game {
namespace {

using Argument = engine::ActionArgument;

void RegisterRotationOfModel(engine::ComponentRegistry& registry) {
  // SetAngleForRotation is overloaded, and the lambda picks the version taking a part type. A call
  // without an argument passes an empty string, which that method ignores.
  registry.Register<RotationOfModel>()
      .Action("SetAngleForRotation",
              [](RotationOfModel& r, const Argument& a) { r.SetAngleForRotation(a.present() ? a.AsString() : ""); })
      .Action("RotateDress", &RotationOfModel::RotateDress)
      .Action("RotateModelToCurrentAccessories", &RotationOfModel::RotateModelToCurrentAccessories)
      .Action("ResotreHorisontalRotation", &RotationOfModel::ResotreHorisontalRotation)
      .Action("ResetRotateOfModel", &RotationOfModel::ResetRotateOfModel)
      .Action("ResetPostionOfCamera", &RotationOfModel::ResetPostionOfCamera)
      .Action("ResetRotaionOfCamera", &RotationOfModel::ResetRotaionOfCamera)
      .Action("ResetView", &RotationOfModel::ResetView);
}

// As with the model's turn, SetEndPosition gets an empty string when the call carries no argument.
void RegisterCameraMenager(engine::ComponentRegistry& registry) {
  registry.Register<CameraMenager>()
      .Action("MoveCameraIn", &CameraMenager::MoveCameraIn)
      .Action("MoveCameraOut", &CameraMenager::MoveCameraOut)
      .Action("ZoomOut", &CameraMenager::ZoomOut)
      .Action("SetEndPosition",
              [](CameraMenager& c, const Argument& a) { c.SetEndPosition(a.present() ? a.AsString() : ""); });
}

void RegisterCopyMenager(engine::ComponentRegistry& registry) {
  // "OpenCopyMenu" and "MatchSleeves" are the names the bottom menu's buttons call.
  registry.Register<CopyMenager>()
      .Action("ShowMenuForCopy", [](CopyMenager& c, const Argument& a) { c.ShowMenuForCopy(a.AsBool()); })
      .Action("OpenCopyMenu", [](CopyMenager& c) { c.ShowMenuForCopy(true); })
      .Action("HideMenuForCopy", &CopyMenager::HideMenuForCopy)
      .Action("CloseCopyMenu", &CopyMenager::CloseCopyMenu)
      .Action("MatchOtherSleeve", &CopyMenager::MatchOtherSleeve)
      .Action("MatchSleeves", &CopyMenager::MatchOtherSleeve);
}

}  // namespace

void RegisterViewComponents(engine::ComponentRegistry& registry) {
  RegisterRotationOfModel(registry);
  RegisterCameraMenager(registry);
  RegisterCopyMenager(registry);
  // ShowHide is the arrow's only named action; the components below it are registered without any.
  registry.Register<SplineWalker>().Action("ShowHide", &SplineWalker::ShowHide);
  registry.Register<BezierCurve>();
  registry.Register<BezierSpline>();
  registry.Register<Line>();
  registry.Register<CopyTargetLabels>();
}

}  // namespace game
