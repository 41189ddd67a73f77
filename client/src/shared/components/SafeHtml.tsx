import DOMPurify from 'dompurify';
import { useMemo } from 'react';

/** HTML from the service, sanitised before it becomes markup (no scripts, handlers or frames). */
export function SafeHtml({ html, className }: { html: string | null | undefined; className?: string }) {
  const clean = useMemo(() => DOMPurify.sanitize(html ?? '', { USE_PROFILES: { html: true } }), [html]);
  return <div className={className} dangerouslySetInnerHTML={{ __html: clean }} />;
}
