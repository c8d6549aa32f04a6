/*
 * Ties each data asset's life id to its construction and destruction.
 */
#include "platform/assets/DataAsset.h"

namespace Ostrel::Framework {

DataAsset::DataAsset() : m_LifeId(LifeRegistry::Acquire()) {}

DataAsset::~DataAsset() {
  LifeRegistry::Release(m_LifeId);
}

}  // namespace Ostrel::Framework
