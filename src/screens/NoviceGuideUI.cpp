/*
 * Runs the first-play tutorial from its first view to the start of the first level. Redisplay
 * builds the view, finds its animator and wires the tiles and the OK button; tile taps then only
 * raise a counter that the animator reads. OK stores the theme before it creates the level.
 */
#include "screens/NoviceGuideUI.h"

#include "board/GameUI.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Animator.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "services/AD_Wrapper.h"

namespace {
// The demonstration tiles; which one is tapped makes no difference.
constexpr const char* STEP_TILES[] = {"Step1/Item2", "Step1/Item3", "Step2/Item1",
                                      "Step2/Item4", "Step3/Item2", "Step3/Item3"};
}  // namespace

std::shared_ptr<NoviceGuideUI> NoviceGuideUI::Create() {
    auto form = std::make_shared<NoviceGuideUI>();
    form->Redisplay();
    return form;
}

void NoviceGuideUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    Node* view = root.Get();
    // Without a view nothing below runs, so the tutorial is not marked as seen and will be offered
    // again.
    if (!view) return;
    ani = Ref<Animator>(view->GetComponent<Animator>());
    if (!ani) Log::Warning("NoviceGuideUI: the tutorial's view has no animation");
    SetTextId("Title", "tutorial.title");
    SetTextId("ErrTipLabel", "tutorial.err_tip");
    SetTextId("TipLabel", "tutorial.tip");
    // All six tiles share one handler, so a tap counts as a step whichever tile it hits.
    for (const char* tile : STEP_TILES) AddBtnListener(tile, WeakCall(&NoviceGuideUI::OnClickStep));
    AddBtnListener("OKBtn", WeakCall(&NoviceGuideUI::OnClickOK));
    // Seen as soon as shown: a player who quits here gets the theme chooser next time.
    SaveModel::GetPlayer().guide = true;
    SaveModel::ForceStorageSave();
}

void NoviceGuideUI::OnClickStep() {
    // The counter lives in the form and the animator only receives its value: the third tap sends
    // 3. Without an animator the count still rises, but no picture moves.
    state += 1;
    if (Animator* animator = ani.Get()) animator->SetInteger(STATE_PARAMETER, state);
}

void NoviceGuideUI::OnClickOK() {
    // SaveInt takes the value first and the key second. This overwrites the theme the chooser
    // saved under the same key before it opened the tutorial.
    LocalSave::SaveInt(FIRST_THEME, GameUI::THEME_KEY);
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
        ads->ShowFakeLoading(true);
    } else {
        Log::Warning("NoviceGuideUI: there is no ad facade, so no loading panel before the level");
    }
    GameUI::Create();
}
