#include "game/GameTypes.h"

#include "engine/layout/BuiltInComponents.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/AppAnalyticsManager.h"
#include "game/BackButtonHandler.h"
#include "game/ButtonClickSoundPlayer.h"
#include "game/DebugTool.h"
#include "game/Ingame/StageManager.h"
#include "game/Ingame/UI/CentorBannerUI.h"
#include "game/Ingame/UI/ChapterClosingUI.h"
#include "game/Ingame/UI/ClearEffect.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Ingame/UI/FailUI.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Ingame/UI/ResultUI.h"
#include "game/Ingame/UI/ShortTalkUI.h"
#include "game/Ingame/UI/SparkleAnimation.h"
#include "game/Ingame/UI/StageIntroText.h"
#include "game/Ingame/UI/StageLoadingUI.h"
#include "game/Ingame/UI/StageTitleText.h"
#include "game/Ingame/UI/TalkContinueCue.h"
#include "game/Ingame/UI/TempClearUI.h"
#include "game/Ingame/UI/TempFailUI.h"
#include "game/Ingame/UI/UISizer.h"
#include "game/Ingame/UI/VisualNovelTalkUI.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocalizer.h"
#include "game/Localization/Legacy/TableTextLineDivider.h"
#include "game/Localization/XmlLocalization/AllStageLocalizationHolder.h"
#include "game/Localization/XmlLocalization/Localizer.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/Localization/XmlLocalization/UITextLocalizer.h"
#include "game/Managers/AppUpdateEventHandler.h"
#include "game/Managers/NetworkErrorHandler.h"
#include "game/Managers/ServiceAnalyticsManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Outgame/BGMSetting.h"
#include "game/Outgame/LicencesUI.h"
#include "game/Outgame/LocalizationButton.h"
#include "game/Outgame/MainMenu/BannerAdSpawner.h"
#include "game/Outgame/MainMenu/ClearHistory.h"
#include "game/Outgame/MainMenu/StageLoadErrorUI.h"
#include "game/Outgame/MainMenu/StartButton.h"
#include "game/Outgame/MainMenu/TitleUISizeController.h"
#include "game/Outgame/MainMenu/ToRecordSceneButton.h"
#include "game/Outgame/MuteButton.h"
#include "game/Outgame/NetworkErrorUI.h"
#include "game/Outgame/PrefsWarningUI.h"
#include "game/Outgame/Record/BackToMenuButton.h"
#include "game/Outgame/Record/ChapterHeader.h"
#include "game/Outgame/Record/ClearCountText.h"
#include "game/Outgame/Record/RecordButton.h"
#include "game/Outgame/Record/RecordScrollView.h"
#include "game/Outgame/SceneChangeButton.h"
#include "game/Outgame/SettingUI.h"
#include "game/Outgame/ShareButton.h"
#include "game/Outgame/TextSizeConnector.h"
#include "game/ScreenDirectionLocker.h"
#include "game/ScriptableData/ProfileData.h"
#include "game/ScriptableData/StageData.h"
#include "game/ScriptableData/StageTable.h"
#include "services/ServiceComponents.h"

namespace game {

void RegisterTypes() {
    engine::RegisterBuiltInComponents();
    services::RegisterComponents();

    // Each under its own class name, which is what layouts and scripts write.
    engine::TypeRegistry::AddComponent<AppAnalyticsManager>("AppAnalyticsManager");
    engine::TypeRegistry::AddComponent<AppUpdateEventHandler>("AppUpdateEventHandler");
    engine::TypeRegistry::AddComponent<BGMSetting>("BGMSetting");
    engine::TypeRegistry::AddComponent<BackButtonHandler>("BackButtonHandler");
    engine::TypeRegistry::AddComponent<BackToMenuButton>("BackToMenuButton");
    engine::TypeRegistry::AddComponent<BannerAdSpawner>("BannerAdSpawner");
    engine::TypeRegistry::AddComponent<ButtonClickSoundPlayer>("ButtonClickSoundPlayer");
    engine::TypeRegistry::AddComponent<CentorBannerUI>("CentorBannerUI");
    engine::TypeRegistry::AddComponent<ChapterClosingUI>("ChapterClosingUI");
    engine::TypeRegistry::AddComponent<ChapterHeader>("ChapterHeader");
    engine::TypeRegistry::AddComponent<ClearCountText>("ClearCountText");
    engine::TypeRegistry::AddComponent<ClearEffect>("ClearEffect");
    engine::TypeRegistry::AddComponent<ClearHistory>("ClearHistory");
    engine::TypeRegistry::AddComponent<ClearUI>("ClearUI");
    engine::TypeRegistry::AddComponent<DebugTool>("DebugTool");
    engine::TypeRegistry::AddComponent<FailUI>("FailUI");
    engine::TypeRegistry::AddComponent<LicencesUI>("LicencesUI");
    engine::TypeRegistry::AddComponent<LocalizationButton>("LocalizationButton");
    engine::TypeRegistry::AddComponent<Localizer>("Localizer");
    engine::TypeRegistry::AddComponent<MuteButton>("MuteButton");
    engine::TypeRegistry::AddComponent<NetworkErrorHandler>("NetworkErrorHandler");
    engine::TypeRegistry::AddComponent<NetworkErrorUI>("NetworkErrorUI");
    engine::TypeRegistry::AddComponent<PictureUI>("PictureUI");
    engine::TypeRegistry::AddComponent<PrefsWarningUI>("PrefsWarningUI");
    engine::TypeRegistry::AddComponent<RecordButton>("RecordButton");
    engine::TypeRegistry::AddComponent<RecordScrollView>("RecordScrollView");
    engine::TypeRegistry::AddComponent<ResultUI>("ResultUI");
    engine::TypeRegistry::AddComponent<SceneChangeButton>("SceneChangeButton");
    engine::TypeRegistry::AddComponent<ScreenDirectionLocker>("ScreenDirectionLocker");
    engine::TypeRegistry::AddComponent<ServiceAnalyticsManager>("ServiceAnalyticsManager");
    engine::TypeRegistry::AddComponent<SettingUI>("SettingUI");
    engine::TypeRegistry::AddComponent<ShareButton>("ShareButton");
    engine::TypeRegistry::AddComponent<ShortTalkUI>("ShortTalkUI");
    engine::TypeRegistry::AddComponent<SoundManager>("SoundManager");
    engine::TypeRegistry::AddComponent<SparkleAnimation>("SparkleAnimation");
    engine::TypeRegistry::AddComponent<StageIntroText>("StageIntroText");
    engine::TypeRegistry::AddComponent<StageLoadErrorUI>("StageLoadErrorUI");
    engine::TypeRegistry::AddComponent<StageLoadingUI>("StageLoadingUI");
    engine::TypeRegistry::AddComponent<StageManager>("StageManager");
    engine::TypeRegistry::AddComponent<StageTitleText>("StageTitleText");
    engine::TypeRegistry::AddComponent<StartButton>("StartButton");
    // Layouts still name the string-table classes, which are kept for them.
    HM_LEGACY_USE_BEGIN
    engine::TypeRegistry::AddComponent<TableLocalizer>("TableLocalizer");
    engine::TypeRegistry::AddComponent<TableTextLineDivider>("TableTextLineDivider");
    HM_LEGACY_USE_END
    engine::TypeRegistry::AddComponent<TalkContinueCue>("TalkContinueCue");
    engine::TypeRegistry::AddComponent<TempClearUI>("TempClearUI");
    engine::TypeRegistry::AddComponent<TempFailUI>("TempFailUI");
    engine::TypeRegistry::AddComponent<TextSizeConnector>("TextSizeConnector");
    engine::TypeRegistry::AddComponent<TitleUISizeController>("TitleUISizeController");
    engine::TypeRegistry::AddComponent<ToRecordSceneButton>("ToRecordSceneButton");
    engine::TypeRegistry::AddComponent<UISizer>("UISizer");
    engine::TypeRegistry::AddComponent<UITextLocalizer>("UITextLocalizer");
    engine::TypeRegistry::AddComponent<VisualNovelTalkUI>("VisualNovelTalkUI");

    // Authored records that Resources::Load reads from "<name>.json".
    engine::RegisterDataAsset<AllStageLocalizationHolder>("AllStageLocalizationHolder");
    engine::RegisterDataAsset<ProfileData>("ProfileData");
    engine::RegisterDataAsset<StageData>("StageData");
    engine::RegisterDataAsset<StageTable>("StageTable");
    engine::RegisterDataAsset<UILocalzationHolder>("UILocalzationHolder");
}

}  // namespace game
