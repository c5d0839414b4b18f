#include "app/plotter.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "app/unit_selection.h"

namespace quorvel {

namespace {

// The user settings of the custom scales: their numbers, ";" between them.
constexpr char kCustomScalesKey[] = "scales/custom";

// Without file dialogs every dialog counts as cancelled.
class NoFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
};

FileDialogs& noFileDialogs() {
  static NoFileDialogs none;
  return none;
}

}  // namespace

Plotter::Plotter(const PlotterPorts& ports, const SettingsFile& settings, MeasurementSystem measurement)
    : parts_(ports, settings),
      measurement_(measurement),
      deeds_(parts_),
      file_(parts_, deeds_),
      edit_(parts_, deeds_),
      map_(parts_),
      output_(parts_),
      conversions_(parts_),
      help_(parts_) {
  parts_.mapFollower = [this] { map_.closure().refresh(); };
  parts_.stepsFollower = [this] { map_.closure().stepsChanged(); };
  // Custom scales are the user's own: they come back at the next start.
  parts_.scales.setCustomListener([this] {
    std::string kept;
    for (const std::string& n : parts_.scales.customScales()) kept += (kept.empty() ? "" : ";") + n;
    parts_.userSettings().setValue(kCustomScalesKey, kept);
  });
  // In menu order.
  file_.addTo(commands_);
  edit_.addTo(commands_);
  conversions_.addTo(commands_);
  map_.addTo(commands_);
  output_.addTo(commands_);
  help_.addTo(commands_);
  setDocumentPlaces(DocumentPlaces{});
}

void Plotter::setDocumentPlaces(const DocumentPlaces& places) {
  PlotterParts& p = parts_;
  p.documents.reset();
  p.documents = std::make_unique<Documents>(
      Documents::Parts{p.table, p.rows, p.ports.entries, p.ports.view, p.ports.minmap, p.ports.dialogs,
                       p.ports.files ? *p.ports.files : noFileDialogs(), p.scales,
                       [this] { return parts_.driver.scale().unit; }, [this](int index) { parts_.selectUnit(index); },
                       [this] {
                         parts_.driver.view().fit();  // a new document is seen whole
                         parts_.redraw();
                       },
                       [this] { parts_.steps.startNew(); }},
      places);
  if (started_) p.documents->startup();
}

void Plotter::startup() {
  parts_.scales.fill(parts_.settings.scales);
  if (const std::optional<std::string> kept = parts_.userSettings().value(kCustomScalesKey)) {
    std::vector<std::string> numbers;
    std::string rest = *kept;
    for (size_t at; (at = rest.find(';')) != std::string::npos; rest.erase(0, at + 1))
      numbers.push_back(rest.substr(0, at));
    numbers.push_back(rest);
    parts_.scales.addKeptScales(numbers);
  }
  parts_.selectUnit(static_cast<int>(startingUnit(measurement_)));
  parts_.rows.populateFields();
  parts_.scales.selectStandardAtStartup([this](bool suppress) { parts_.driver.suppressRedrawOnce(suppress); });
  parts_.ports.view.setAcresbox("");
  parts_.ports.view.setAutoscalebox("");
  map_.restoreSettings();
  parts_.showMenuFlags();
  parts_.documents->startup();
  started_ = true;
  parts_.steps.startNew();
}

void Plotter::toolbar(int index) {
  const auto& buttons = toolbarButtons();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  try {
    menuCommand(buttons[static_cast<size_t>(index)].command);
  } catch (const std::exception&) {
    // a toolbar command that fails ends silently
  }
}

void Plotter::menuCommand(const std::string& command, int index) {
  if (command.empty()) return;  // an entry without a command ("Set&up...")
  const CommandRow* row = commands_.find(command);
  // Every entry's command has its row (test_command_table checks it).
  if (!row) throw std::invalid_argument("No command named " + command);
  row->run(index);
}

void Plotter::onMenuOpening(const std::string& menuName) { commands_.openMenu(menuName, false); }

void Plotter::onShortcutMenuOpening(const std::string& menuName) { commands_.openMenu(menuName, true); }

void Plotter::onUnitSelected(int index) {
  parts_.recordStep(step::kUnit, [&] {
    parts_.selectUnit(index);
    return true;
  });
  // The scale, the scale bar and the labels follow the unit.
  if (parts_.driver.mapShownFlag) parts_.redraw();
}

void Plotter::onScaleSelected(int position) {
  parts_.recordStep(step::kScale, [&] {
    parts_.scales.select(position);
    return true;
  });
}

// Typing in the scale box is one step however many keys it takes.
void Plotter::onScaleTextEdited(const std::string& text) {
  parts_.recordStep(
      step::kScale,
      [&] {
        parts_.scales.setText(text);
        return true;
      },
      "scale box typing");
}

void Plotter::onWindowMouseMove() { parts_.ports.view.setCommentbox(""); }

void Plotter::onScaleLabelMouseMove() { parts_.ports.view.setCommentbox(kScaleLabelHint); }

void Plotter::onHeaderboxLeft() { parts_.steps.recordPending(); }

bool Plotter::onCloseRequest() { return file_.onCloseRequest(); }

bool Plotter::openFile(const std::string& path, bool ask) { return parts_.documents->openFile(path, ask); }

bool Plotter::openDescription(const std::string& path) { return deeds_.openDescription(path); }

void Plotter::onIdle(int64_t nowMs) { parts_.documents->onIdle(nowMs); }

void Plotter::offerRecovery() { parts_.documents->offerRecovery(); }

}  // namespace quorvel
