// Every server record, for code that needs many families at once. Prefer the family header.
#pragma once

#include "backend/records/album_records.h"
#include "backend/records/announcement_records.h"
#include "backend/records/balancing_records.h"
#include "backend/records/energy_records.h"
#include "backend/records/gacha_records.h"
#include "backend/records/league_records.h"
#include "backend/records/match_records.h"
#include "backend/records/plx_token_records.h"
#include "backend/records/promotion_records.h"
#include "backend/records/record.h"
#include "backend/records/server_base.h"
#include "backend/records/shared_values.h"
#include "backend/records/shop_records.h"
#include "backend/records/startup_records.h"
#include "backend/records/tour_records.h"
#include "backend/records/tutorial_records.h"
