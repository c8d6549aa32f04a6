#pragma once
// A template that cannot be instantiated: names the template, the field and the reason.

#include <stdexcept>
#include <string>

namespace Ostrel::Framework {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(const std::string& templateName, const std::string& field, const std::string& reason)
      : std::runtime_error("Template '" + templateName + "'" + (field.empty() ? "" : ": " + field) + ": " +
                           reason),
        m_Template(templateName),
        m_Field(field) {}
  const std::string& Template() const { return m_Template; }
  const std::string& Field() const { return m_Field; }

 private:
  std::string m_Template, m_Field;
};

}  // namespace Ostrel::Framework
