// The page plays on the backend of the server it came from; zintra-server says which title that
// is in title.json. Any other web server has none, and the game keeps the title of its settings.
Module.preRun.push(function () {
  addRunDependency('zintra-title');
  fetch('title.json', { cache: 'no-cache' })
    .then(function (response) { return response.ok ? response.json() : null; })
    .then(function (title) {
      if (title && typeof title.TitleId === 'string' && title.TitleId !== '') {
        // One argument, so no title can read as another option.
        Module.arguments.push('--title-id=' + title.TitleId);
      }
    })
    .catch(function () {})
    .finally(function () { removeRunDependency('zintra-title'); });
});
