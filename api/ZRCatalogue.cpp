/*
 * Turns ZR's calls about trainings, sports, equipment and movements into requests, one api::send
 * for each call. The action, callback, requester and show flag travel in the braced group, and the
 * filters or the id follow in the order of the parameters. No shop id is added to any of them, and
 * no value is checked or changed on the way.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/requests/add_movementRequest.h"
#include "api/requests/get_all_movement_listRequest.h"
#include "api/requests/get_equipmentRequest.h"
#include "api/requests/get_equipment_listRequest.h"
#include "api/requests/get_movementRequest.h"
#include "api/requests/get_movement_listRequest.h"
#include "api/requests/get_sportRequest.h"
#include "api/requests/get_sport_level_listRequest.h"
#include "api/requests/get_sport_listRequest.h"
#include "api/requests/get_trainingRequest.h"
#include "api/requests/get_training_listRequest.h"

void ZR::get_all_movement_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_all_movement_listRequest>({ZRAction_get_all_movement_list, callback, requester, show});
}

// The id names a single training. The list calls below take a training id too, but as their first
// filter.
void ZR::get_training(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_trainingRequest>({ZRAction_get_training, callback, requester, show}, id);
}

void ZR::get_training_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_training_listRequest>({ZRAction_get_training_list, callback, requester, show});
}

void ZR::get_sport(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_sportRequest>({ZRAction_get_sport, callback, requester, show}, id);
}

// Takes a training's id, whereas get_sport takes the sport's own; both are int, so mixing them up
// compiles.
void ZR::get_sport_list(int trainingId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_sport_listRequest>({ZRAction_get_sport_list, callback, requester, show}, trainingId);
}

void ZR::get_equipment(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_equipmentRequest>({ZRAction_get_equipment, callback, requester, show}, id);
}

// The filters run from training to sport, and get_movement_list adds the equipment as a third.
// Keep that order, since nothing but position tells them apart: get_movement_list(2, 5, 9, ...)
// passes training 2, sport 5 and equipment 9.
void ZR::get_equipment_list(int trainingId, int sportId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                            bool show) {
    api::send<get_equipment_listRequest>({ZRAction_get_equipment_list, callback, requester, show}, trainingId, sportId);
}

void ZR::get_movement(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_movementRequest>({ZRAction_get_movement, callback, requester, show}, id);
}

void ZR::get_movement_list(int trainingId, int sportId, int equipmentId, const ApiCompletionCallback& callback,
                           zr::ZRRef* requester, bool show) {
    api::send<get_movement_listRequest>({ZRAction_get_movement_list, callback, requester, show}, trainingId, sportId,
                                        equipmentId);
}

void ZR::get_sport_level_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_sport_level_listRequest>({ZRAction_get_sport_level_list, callback, requester, show});
}

// Two groups of three numbers, each after its unit: whole numbers for default, maximum and step,
// then floats for the weight. An int given for a weight converts silently, so 20 arrives as 20.0,
// but a fraction given for one of the first three loses its decimals: 2.5 becomes 2. Nothing here
// checks that a default lies within its maximum.
void ZR::add_movement(int trainingId, const std::string& movementName, const std::string& unit, int defaultValue,
                      int max, int interval, const std::string& weightUnit, float defaultWeight, float maxWeight,
                      float weightInterval, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<add_movementRequest>({ZRAction_add_movement, callback, requester, show}, trainingId, movementName, unit,
                                   defaultValue, max, interval, weightUnit, defaultWeight, maxWeight, weightInterval);
}
