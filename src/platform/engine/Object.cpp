/*
 * Numbers objects from one process-wide atomic counter and nulls each object's shared lifeline
 * cell on destruction.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), lifeline_(std::make_shared<Object*>(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { CutLifeline(); }

void Object::CutLifeline() {
    if (lifeline_) *lifeline_ = nullptr;
}
