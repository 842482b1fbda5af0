/*
 * Lists a factory for each start-up step, so building the list creates no step; a step object
 * exists only once its factory is called.
 */
#include "startup/init/init_steps.h"

#include "startup/init/init_assets_step.h"
#include "startup/init/init_bundles_step.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_consent_login_step.h"
#include "startup/init/init_home_step.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_legal_step.h"
#include "startup/init/init_localization_step.h"
#include "startup/init/init_login_step.h"
#include "startup/init/init_profile_language_step.h"
#include "startup/init/init_services_step.h"
#include "startup/init/init_version_check_step.h"

namespace zq {

// The version check stands before the assets and bundles, so a client that is too old stops there
// without loading them. The localization step must follow the bundles step, because its texts come
// from a bundle. A step put after the version check does not run for an outdated client.
std::vector<InitStepFactory> DefaultInitSteps() {
  return {
      [] { return std::make_unique<InitLoginStep>(); },
      [] { return std::make_unique<InitCompatibleVersionStep>(); },
      [] { return std::make_unique<InitProfileLanguageStep>(); },
      [] { return std::make_unique<InitInitialDataStep>(); },
      [] { return std::make_unique<InitVersionCheckStep>(); },
      [] { return std::make_unique<InitAssetsStep>(); },
      [] { return std::make_unique<InitBundlesStep>(); },
      [] { return std::make_unique<InitLocalizationStep>(); },
      [] { return std::make_unique<InitServicesStep>(); },
      [] { return std::make_unique<InitConsentLoginStep>(); },
      [] { return std::make_unique<InitLegalStep>(); },
      [] { return std::make_unique<InitHomeStep>(); },
  };
}

}  // namespace zq
