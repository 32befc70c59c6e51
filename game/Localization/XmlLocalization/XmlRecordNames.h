#pragma once

#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/StageTextData.h"
#include "game/Localization/XmlLocalization/UILocalizationBinding.h"
#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "game/Localization/XmlLocalization/XmlPack.h"
#include "services/xml/XmlTypeName.h"

// The XML element names of the records that the translators' exports convert or hold in arrays.
HM_XML_RECORD(game::LocalizedString);
HM_XML_RECORD(game::UILocalizationBinding);
HM_XML_RECORD(game::UILocalizationData);
HM_XML_RECORD(game::StageTextData);
HM_XML_RECORD(game::XmlPack);
